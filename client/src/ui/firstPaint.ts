// The page's first picture: start-up work that does not change it waits until it is on the screen,
// after the next frame has been drawn, so that the work neither delays that frame nor competes
// with it for the page's one thread.

let firstShown = false;

/** Whether the page's first picture has been painted (once anything waited for it). */
export function firstPictureShown(): boolean {
  return firstShown;
}

/** Runs `work` once the next frame is painted; gives the function that cancels it. */
export function afterFirstPaint(work: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(() => {
      firstShown = true;
      work();
    }, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}
