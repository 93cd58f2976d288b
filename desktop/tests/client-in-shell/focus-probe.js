// Test only: tells the fake service on loopback where the keyboard focus is, each time that
// changes: the focused element (tag, role, name, classes, the named regions and dialogs around
// it), the page's title, and why the element cannot be seen (it reaches outside the window or lies
// under a fixed layer), or nothing when it can. The board opens as its list, which needs no map
// tiles. Every report is a request that the service records.
(() => {
  try {
    localStorage.setItem("quorvel.boardView", "list");
  } catch {
    // The board opens on its map; the walk then fails on its first step there.
  }
  const SERVICE = "http://127.0.0.1:47801";
  const MARKS = ["On duty", "Waiting to send"];
  // Tab presses the page has seen: a press that keeps the focus on one element (the parts of a date
  // field) is told too.
  let tabs = 0;
  let lastKey = "";
  document.addEventListener(
    "keydown",
    (event) => {
      lastKey = `${event.shiftKey ? "Shift+" : ""}${event.key} (${event.code}, ${event.keyCode})`;
      // The engine names Shift+Tab's key "Unidentified"; its code is still Tab.
      if (event.key === "Tab" || event.code === "Tab") tabs += 1;
    },
    true,
  );
  const ids = new WeakMap();
  let nextId = 1;
  const idOf = (node) => {
    if (!ids.has(node)) ids.set(node, nextId++);
    return ids.get(node);
  };
  const nameOf = (el) => {
    const label = el.getAttribute("aria-label");
    if (label) return label.trim();
    const by = el.getAttribute("aria-labelledby");
    if (by) {
      const text = by
        .split(/\s+/)
        .map((id) => document.getElementById(id)?.textContent ?? "")
        .join(" ")
        .trim();
      if (text) return text;
    }
    if (el.labels?.length) return el.labels[0].textContent.trim();
    return (el.textContent ?? "").trim();
  };
  const roleOf = (el) => el.getAttribute("role") ?? el.tagName.toLowerCase();
  // Regions and dialogs around the element, nearest first, each as "role:name".
  const around = (el) => {
    const found = [];
    for (let node = el.parentElement; node; node = node.parentElement) {
      const named = node.hasAttribute("aria-label") || node.hasAttribute("aria-labelledby");
      const role = node.getAttribute("role") ?? (node.tagName === "SECTION" && named ? "region" : "");
      if (["region", "dialog", "alertdialog"].includes(role)) found.push(`${role}:${nameOf(node).slice(0, 60)}`);
      if (node.id) found.push(`#${node.id}`);
    }
    return found;
  };
  // Why the element cannot be seen, or null: points inside its box (a heading's or region's text
  // box) must lie inside the window and hit the element itself or something of its own layer.
  const hidden = (el) => {
    const range = document.createRange();
    range.selectNodeContents(el);
    const textBox = range.getBoundingClientRect();
    const box = ["H1", "H2", "H3", "MAIN"].includes(el.tagName) && textBox.width > 0 ? textBox : el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return "has no size";
    const bottom = Math.min(box.bottom, box.top + innerHeight);
    const inset = Math.min(12, box.width / 4, (bottom - box.top) / 4);
    for (const x of [box.left + inset, (box.left + box.right) / 2, box.right - inset]) {
      for (const y of [box.top + inset, (box.top + bottom) / 2, bottom - inset]) {
        const at = `(${Math.round(x)}, ${Math.round(y)})`;
        if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return `reaches outside the window at ${at}`;
        const hit = document.elementFromPoint(x, y);
        let layer = hit;
        while (layer && !["fixed", "sticky"].includes(getComputedStyle(layer).position)) layer = layer.parentElement;
        if (hit && layer && !el.contains(hit) && !hit.contains(el) && !layer.contains(el)) {
          return `is under ${hit.tagName.toLowerCase()}.${String(hit.className).split(" ").join(".")} at ${at}`;
        }
      }
    }
    return null;
  };
  const state = () => {
    const el = document.activeElement;
    const text = document.body?.innerText ?? "";
    const page = { title: document.title, tabs, lastKey, marks: MARKS.filter((mark) => text.includes(mark)) };
    if (!(el instanceof HTMLElement) || el === document.body) return { ...page, focus: null };
    return {
      ...page,
      focus: {
        id: idOf(el),
        tag: el.tagName.toLowerCase(),
        role: roleOf(el),
        name: nameOf(el).replace(/\s+/g, " ").slice(0, 80),
        classes: typeof el.className === "string" ? el.className.split(" ").filter(Boolean) : [],
        around: around(el),
        hidden: hidden(el),
      },
    };
  };
  let last = "";
  let sequence = 0;
  setInterval(() => {
    const now = JSON.stringify(state());
    if (now === last) return;
    last = now;
    sequence += 1;
    fetch(`${SERVICE}/__focus-probe?n=${sequence}&state=${encodeURIComponent(now)}`, { mode: "no-cors" });
  }, 40);
})();
