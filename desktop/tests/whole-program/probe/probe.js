// The hardening tests' page: it reports where it runs, then carries out the steps the test
// server hands it one by one (leave for another origin, frame a foreign page, ...).
const SERVER = "http://127.0.0.1:47801";

const pause = () => new Promise((resolve) => setTimeout(resolve, 100));

// A refused navigation stops the frame's loads in flight: no single request is trusted to come
// back, and each is tried until it does.
async function report(name, value) {
  for (;;) {
    try {
      const body = JSON.stringify({ name, value });
      const headers = { "Content-Type": "text/plain" };
      await fetch(`${SERVER}/report`, { method: "POST", headers, body, signal: AbortSignal.timeout(2000) });
      return;
    } catch {
      await pause();
    }
  }
}

const isTop = window.top === window.self;
await report("probe", { top: isTop, href: location.href, bridge: typeof window.__shellBridge });

if (isTop) {
  // Asks for the step until the test has given it.
  const stepAction = async (step) => {
    for (;;) {
      try {
        const response = await fetch(`${SERVER}/step/${step}`, { signal: AbortSignal.timeout(2000) });
        const action = await response.json();
        if (action) return action;
      } catch {
        // asked again below
      }
      await pause();
    }
  };
  for (let step = 0; ; step++) {
    const action = await stepAction(step);
    if (action.navigate) location.href = action.navigate;
    if (action.frame) {
      const frame = document.createElement("iframe");
      frame.title = "foreign";
      frame.src = action.frame;
      document.body.append(frame);
    }
    await report("step-done", { step, href: location.href });
  }
}
