// The hardening tests' page: it reports where it runs, then carries out the steps the test
// server hands it one by one (leave for another origin, follow a link, frame a page, save a
// file, ...).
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
  // Asks for the next step until the test has given one. The server hands each step out once, and
  // again to a fresh probe when the one it went to never said it was done, so a probe that the
  // shell loaded again goes on where the last one stopped.
  const nextStep = async () => {
    for (;;) {
      try {
        const response = await fetch(`${SERVER}/step/next`, { signal: AbortSignal.timeout(2000) });
        const step = await response.json();
        if (step) return step;
      } catch {
        // asked again below
      }
      await pause();
    }
  };
  for (;;) {
    const { id, action } = await nextStep();
    // A step that may take the document away is reported first: the shell may load the app again
    // at once, and the fresh probe then goes on with the step after it.
    const leaves = Boolean(action.navigate || action.link);
    if (leaves) await report("step-done", { step: id, href: location.href });
    if (action.navigate) location.href = action.navigate;
    if (action.link) {
      // A same-window link in the app's own document, followed as a click follows it.
      const link = document.createElement("a");
      link.href = action.link;
      link.textContent = "link";
      document.body.append(link);
      link.click();
    }
    if (action.frame) {
      const frame = document.createElement("iframe");
      frame.title = "foreign";
      frame.src = action.frame;
      // A frame over the whole window, for a real click anywhere in it.
      if (action.fill) frame.style.cssText = "position:fixed;inset:0;width:100vw;height:100vh;border:0";
      document.body.append(frame);
    }
    if (action.download) {
      // A file export of `mib` MiB, as the client saves its files: a blob link with a name.
      const chunk = new Uint8Array(1 << 20).fill(0x78);
      const blob = new Blob(Array.from({ length: action.download.mib }, () => chunk));
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = action.download.name;
      document.body.append(link);
      link.click();
    }
    if (action.unframe) for (const frame of document.querySelectorAll("iframe")) frame.remove();
    if (!leaves) await report("step-done", { step: id, href: location.href });
  }
}
