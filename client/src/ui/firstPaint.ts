// The page's first picture: start-up work that does not change it waits until it is on the screen,
// after the next frame has been drawn, so that the work neither delays that frame nor competes
// with it for the page's one thread. A hidden page (a window that starts in the tray) draws no
// frames: there the work goes on at once.

/** Runs `work` once the next frame is painted, or at once while the page is hidden; gives the function that cancels it. */
export function afterFirstPaint(work: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let frame: number | undefined;
  const soon = () => {
    stopWatching();
    clearTimeout(timer);
    timer = setTimeout(work, 0);
  };
  const whenHidden = () => {
    if (document.visibilityState === 'hidden') {
      if (frame !== undefined) cancelAnimationFrame(frame);
      soon();
    }
  };
  const stopWatching = () => document.removeEventListener('visibilitychange', whenHidden);
  if (document.visibilityState === 'hidden') soon();
  else {
    frame = requestAnimationFrame(soon);
    document.addEventListener('visibilitychange', whenHidden);
  }
  return () => {
    if (frame !== undefined) cancelAnimationFrame(frame);
    stopWatching();
    clearTimeout(timer);
  };
}
