// Test only: once the page's fonts have settled, reports every font face the page knows, with its
// load status, to the fake service on loopback (a request that the service records), and then
// shows 😀 big in each of the style sheet's font stacks in a white row at the window's top left
// (EMOJI_ROW in signin-fonts.mjs), for the road to read its colours off the window's picture.
//
// A face's status alone cannot tell a failed load from one still on its way: with
// `font-display: swap` the engine gives up blocking at once and reports such a face as "error"
// until its file arrives (on a loaded machine that is a while). Only a face's `loaded` promise
// tells the two apart, so each face's status is taken from that promise: the report waits until
// every face that has started loading has settled it, and again for any face that started
// meanwhile. A face still unsettled after GIVE_UP_MS is reported as "loading", never as "error".
(() => {
  const GIVE_UP_MS = 20000;
  const outcome = new Map();
  const statusOf = (face) => outcome.get(face) ?? (face.status === "unloaded" ? "unloaded" : "loading");
  let reported = false;
  const report = () => {
    if (reported) return;
    reported = true;
    const faces = [...document.fonts].map((f) => ({ family: f.family, weight: f.weight, style: f.style, status: statusOf(f) }));
    fetch(`http://127.0.0.1:47801/__fonts-probe?faces=${encodeURIComponent(JSON.stringify(faces))}`, { mode: "no-cors" });
    showEmoji();
  };
  const showEmoji = () => {
    const row = document.createElement("div");
    row.style.cssText = "position:fixed;top:0;left:0;display:flex;gap:16px;padding:16px;background:#fff;z-index:99";
    for (const stack of ["--font-sans", "--font-display", "--font-mono"]) {
      const cell = document.createElement("span");
      cell.style.cssText = `font-family:var(${stack});font-size:64px;line-height:1;width:80px;color:#000`;
      cell.textContent = "😀";
      row.append(cell);
    }
    document.body.append(row);
  };
  const settle = async () => {
    await document.fonts.ready;
    const started = [...document.fonts].filter((f) => f.status !== "unloaded" && !outcome.has(f));
    if (started.length === 0) return report();
    await Promise.all(
      started.map((f) => f.loaded.then(() => outcome.set(f, "loaded"), () => outcome.set(f, "error"))),
    );
    // A frame for the settled faces to draw, which may start loading others.
    requestAnimationFrame(() => setTimeout(settle, 0));
  };
  // The sign-in page has drawn its text once its e-mail field is there; then its fonts settle.
  const wait = () => {
    if (!document.querySelector("input[type=email]")) return void setTimeout(wait, 100);
    setTimeout(report, GIVE_UP_MS);
    requestAnimationFrame(() => setTimeout(settle, 0));
  };
  window.addEventListener("load", wait);
})();
