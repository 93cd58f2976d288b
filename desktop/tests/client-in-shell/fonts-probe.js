// Test only: once the page's fonts have settled, reports every font face the page knows, with its
// load status, to the fake service on loopback (a request that the service records).
//
// A face's status alone cannot tell a failed load from one still on its way: with
// `font-display: swap` the engine gives up blocking at once and reports such a face as "error"
// until its file arrives (on a loaded machine that is a while). Only a face's `loaded` promise
// tells the two apart, so the report waits until every face that has started loading has settled
// that promise, and again for any face that started loading meanwhile.
(() => {
  const report = () => {
    const faces = [...document.fonts].map((f) => ({ family: f.family, weight: f.weight, style: f.style, status: f.status }));
    fetch(`http://127.0.0.1:47801/__fonts-probe?faces=${encodeURIComponent(JSON.stringify(faces))}`, { mode: "no-cors" });
  };
  const settled = new Set();
  const settle = async () => {
    await document.fonts.ready;
    const started = [...document.fonts].filter((f) => f.status !== "unloaded" && !settled.has(f));
    if (started.length === 0) return report();
    await Promise.allSettled(started.map((f) => f.loaded));
    for (const face of started) settled.add(face);
    // A frame for the settled faces to draw, which may start loading others.
    requestAnimationFrame(() => setTimeout(settle, 0));
  };
  // The sign-in page has drawn its text once its e-mail field is there; then its fonts settle.
  const wait = () => {
    if (!document.querySelector("input[type=email]")) return void setTimeout(wait, 100);
    requestAnimationFrame(() => setTimeout(settle, 0));
  };
  window.addEventListener("load", wait);
})();
