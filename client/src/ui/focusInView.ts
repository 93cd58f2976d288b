// Keeps the focused control clear of the window's fixed bars: the browser scrolls a control that
// the focus reaches into view, but one that is already partly in view may stay half under the
// bottom tab bar. The document's own scroll padding says how much of each edge the bars take.
import { useEffect } from 'react';

function padding(side: 'top' | 'bottom'): number {
  const value = parseFloat(
    getComputedStyle(document.documentElement).getPropertyValue(`scroll-padding-${side}`),
  );
  return Number.isFinite(value) ? value : 0;
}

/** The distance to scroll the page so that a box lies between the padded edges (0 when it does). */
export function scrollToClear(
  top: number,
  bottom: number,
  height: number,
  padTop: number,
  padBottom: number,
): number {
  const room = height - padTop - padBottom;
  if (bottom - top > room) return top - padTop;
  if (top < padTop) return top - padTop;
  if (bottom > height - padBottom) return bottom - (height - padBottom);
  return 0;
}

/** True for an element in a layer that stays put while the page scrolls. */
function inFixedLayer(element: HTMLElement): boolean {
  for (let node: HTMLElement | null = element; node; node = node.parentElement) {
    const position = getComputedStyle(node).position;
    if (position === 'fixed' || position === 'sticky') return true;
  }
  return false;
}

/** While mounted, a control that gets the focus is scrolled clear of the padded edges. */
export function useFocusInView(): void {
  useEffect(() => {
    const onFocus = (event: FocusEvent) => {
      const target = event.target;
      if (!(target instanceof HTMLElement) || inFixedLayer(target)) return;
      const box = target.getBoundingClientRect();
      if (box.height === 0) return;
      const by = scrollToClear(box.top, box.bottom, window.innerHeight, padding('top'), padding('bottom'));
      if (by !== 0) window.scrollBy({ top: by, behavior: 'instant' });
    };
    document.addEventListener('focusin', onFocus);
    return () => document.removeEventListener('focusin', onFocus);
  }, []);
}
