// Benchmark only: reports the client's first render (the first change the client makes to its
// root element, once painted) to the loopback server.
(() => {
  const started = Date.now();
  let sent = false;
  const send = (value) => {
    if (sent) return;
    sent = true;
    fetch("http://127.0.0.1:47801/report", {
      method: "POST",
      mode: "no-cors",
      headers: { "Content-Type": "text/plain" },
      body: JSON.stringify({ name: "first-render", value }),
    });
  };
  const painted = (how) => requestAnimationFrame(() => setTimeout(() => send({ at: Date.now(), how, started })));
  const observer = new MutationObserver(() => {
    const root = document.getElementById("root");
    if (!root) return;
    observer.disconnect();
    new MutationObserver((_, self) => {
      self.disconnect();
      painted("client rendered");
    }).observe(root, { childList: true, subtree: true, characterData: true });
  });
  observer.observe(document, { childList: true, subtree: true });
  // A client that never touches its root: the loaded page counts.
  window.addEventListener("load", () => setTimeout(() => painted("page loaded"), 3000));
})();
