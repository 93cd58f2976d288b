// The page's first picture: start-up work that does not change it waits until it is on the screen,
// after the next frame has been drawn, so that the work neither delays that frame nor competes
// with it for the page's one thread.

/** Runs `work` once the next frame is painted; gives the function that cancels it. */
export function afterFirstPaint(work: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(work, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}
