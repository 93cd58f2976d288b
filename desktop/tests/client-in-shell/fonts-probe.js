// Test only: once the page's fonts are ready, reports every font face the page knows, with its
// load status, to the fake service on loopback (a request that the service records).
(() => {
  const report = () => {
    const faces = [...document.fonts].map((f) => ({ family: f.family, weight: f.weight, style: f.style, status: f.status }));
    fetch(`http://127.0.0.1:47801/__fonts-probe?faces=${encodeURIComponent(JSON.stringify(faces))}`, { mode: "no-cors" });
  };
  // The sign-in page has drawn its text once its e-mail field is there; then its fonts settle.
  const wait = () => {
    if (!document.querySelector("input[type=email]")) return void setTimeout(wait, 100);
    document.fonts.ready.then(() => setTimeout(report, 500));
  };
  window.addEventListener("load", wait);
})();
