// Runs start-up work that does not change the first picture once that picture is on the screen:
// after the next frame has been drawn, so that the work neither delays the frame nor competes with
// it for the page's one thread.
export function afterFirstPaint(work: () => void): void {
  requestAnimationFrame(() => setTimeout(work, 0));
}
