// Benchmark only: reports the client's first render (the first change the client makes to its
// root element, or the sign-in page that index.html drew, once painted) to the loopback server, and on request whether WebGL draws.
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
  // The page's own timeline up to now, in milliseconds since the epoch: the navigation's steps,
  // the paint marks, the client's own marks ("quorvel:…"), and each script, style sheet and font
  // the page fetched (when it was asked for and when it had arrived).
  const at = (t) => (t > 0 ? performance.timeOrigin + t : null);
  const timeline = () => {
    const navigation = performance.getEntriesByType("navigation")[0];
    const steps = { "navigation start": performance.timeOrigin };
    if (navigation)
      for (const key of ["responseStart", "responseEnd", "domInteractive", "domContentLoadedEventEnd", "loadEventEnd"])
        steps[key] = at(navigation[key]);
    for (const entry of [...performance.getEntriesByType("paint"), ...performance.getEntriesByType("mark")])
      steps[entry.name] = at(entry.startTime);
    const resources = performance
      .getEntriesByType("resource")
      .filter((entry) => /\.(js|css|woff2?)(\?|$)/.test(entry.name))
      .map((entry) => ({ name: new URL(entry.name).pathname, start: at(entry.startTime), end: at(entry.responseEnd) }));
    const loaded = [...document.fonts].filter((font) => font.status === "loaded");
    return { steps, resources, fonts: loaded.length, fontNames: loaded.map((f) => `${f.family} ${f.weight} ${f.style}`) };
  };
  let mutatedAt = null;
  // When the last face the page asked for had come, on the page's clock.
  let facesCameAt = 0;
  document.fonts.addEventListener("loadingdone", () => (facesCameAt = performance.now()));
  const painted = (how) =>
    requestAnimationFrame(() => setTimeout(() => send({ at: Date.now(), how, started, mutatedAt, page: timeline() })));
  const observer = new MutationObserver(() => {
    const root = document.getElementById("root");
    if (!root) return;
    observer.disconnect();
    // A root that index.html drew (the sign-in page, shown unless the start check found a
    // session): the first render is the first frame that paints it with the faces it is set in.
    // The first frame after it was parsed lays it out, which asks for its faces. If every face
    // had come by the time of the page's first contentful paint, that paint was it (the frame's
    // own time: what runs after it may hold this check up); otherwise the frame after they came.
    if (root.hasAttribute("data-first-picture") && document.documentElement.dataset.start !== "signed-in") {
      requestAnimationFrame(() =>
        setTimeout(() => {
          mutatedAt = Date.now();
          const paint = performance.getEntriesByName("first-contentful-paint")[0];
          const loading = [...document.fonts].some((font) => font.status === "loading");
          if (paint && !loading && facesCameAt <= paint.startTime) {
            const at = performance.timeOrigin + paint.startTime;
            return send({ at, how: "index.html drew it", started, mutatedAt: at, page: timeline() });
          }
          document.fonts.ready.then(() => painted("index.html drew it, faces came after"));
        }),
      );
      return;
    }
    new MutationObserver((_, self) => {
      self.disconnect();
      mutatedAt = Date.now();
      painted("client rendered");
    }).observe(root, { childList: true, subtree: true, characterData: true });
  });
  // Once every font the page asked for has come (or failed), when that was.
  document.fonts.ready.then(() =>
    fetch("http://127.0.0.1:47801/report", {
      method: "POST",
      mode: "no-cors",
      headers: { "Content-Type": "text/plain" },
      body: JSON.stringify({ name: "fonts-ready", value: { at: Date.now(), fonts: document.fonts.size } }),
    }),
  );
  observer.observe(document, { childList: true, subtree: true });
  // A client that never touches its root: the loaded page counts.
  window.addEventListener("load", () => setTimeout(() => painted("page loaded"), 3000));

  // Once the page is shown again after it was hidden (the benchmark minimises the window once its
  // idle figures are taken, and brings it back): draws into a WebGL canvas on the page, as a map
  // does, reports what it got, and takes the canvas away again with its context, as a map does.
  let wasHidden = false;
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      wasHidden = true;
      return;
    }
    if (!wasHidden) return;
    wasHidden = false;
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 64;
    canvas.style.cssText = "position:fixed;right:0;bottom:0;width:64px;height:64px";
    document.body.append(canvas);
    const gl = canvas.getContext("webgl");
    const value = { webgl: Boolean(gl), renderer: "", drawn: false };
    if (gl) {
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      value.renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      gl.clearColor(0, 1, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      const pixel = new Uint8Array(4);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      value.drawn = pixel[1] === 255 && pixel[0] === 0;
    }
    // Reported once painted; the canvas stays 3 s more, for the benchmark to look at the screen.
    requestAnimationFrame(() =>
      setTimeout(() => {
        fetch("http://127.0.0.1:47801/report", {
          method: "POST",
          mode: "no-cors",
          headers: { "Content-Type": "text/plain" },
          body: JSON.stringify({ name: "webgl", value }),
        });
        setTimeout(() => {
          // As a map goes: the map library gives its WebGL context back when a map is removed,
          // rather than leaving it alive until a garbage collection.
          gl?.getExtension("WEBGL_lose_context")?.loseContext();
          canvas.remove();
          document.querySelector("input")?.focus(); // the caret blinks again, as before
        }, 3000);
      }, 500),
    );
  });
})();
