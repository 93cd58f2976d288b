// A box fixed at the top of the window reserves its height as the page's scroll padding, so that a
// control that takes the focus is scrolled clear of it rather than hidden beneath.
import { useLayoutEffect, type RefObject } from 'react';

export const FLOATING_TOP_PROPERTY = '--floating-top';

export function useFloatingTop(box: RefObject<HTMLElement | null>, showing: boolean): void {
  useLayoutEffect(() => {
    const element = box.current;
    const root = document.documentElement;
    if (!showing || !element) return undefined;
    const measure = () => {
      // Only while it floats: a box laid out in the page's flow covers nothing.
      const fixed = getComputedStyle(element).position === 'fixed';
      const bottom = fixed ? Math.ceil(element.getBoundingClientRect().bottom) : 0;
      root.style.setProperty(FLOATING_TOP_PROPERTY, `${bottom + (fixed ? 8 : 0)}px`);
    };
    measure();
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    observer?.observe(element);
    window.addEventListener('resize', measure);
    return () => {
      observer?.disconnect();
      window.removeEventListener('resize', measure);
      root.style.removeProperty(FLOATING_TOP_PROPERTY);
    };
  }, [box, showing]);
}
