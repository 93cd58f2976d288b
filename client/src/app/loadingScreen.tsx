// What the window shows while code comes: the signed-in frame's chunk, or a screen's. An empty
// main region, marked busy, in the frame's layout, so nothing jumps when the content arrives.
export const loadingScreen = <main className="shell with-tabs" aria-busy="true" />;
