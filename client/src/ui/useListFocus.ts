// The user's place in a long list that changes under them. The item holding the focus is known by
// its key, so the windowed list keeps it drawn wherever the window scrolls. When that item leaves
// the list (a poll took it away), the focus goes to the item now in its place, the next one (or
// the one before when it was the last), or to the list's heading when none is left, and a polite
// line says what happened. The items are the list's `li` children marked with `aria-posinset`.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';

export interface ListFocus {
  /** The index of the item holding the focus (to keep drawn), or null. */
  focused: number | null;
  /** The line saying which item left the list while it held the focus, for a polite status. */
  said: string | null;
}

export interface ListFocusOptions<T> {
  /** The item's key, the same as long as it is the same item. */
  keyOf: (item: T) => string;
  /** Where the focus goes when no item is left. */
  heading: () => HTMLElement | null;
  /** What is said of an item that left the list while it held the focus. */
  leftText: (item: T) => string;
}

/** The first control of the item at this index, when it is drawn. */
function itemControl(list: HTMLElement | null, index: number): HTMLElement | null {
  const item = list?.querySelector<HTMLElement>(`:scope > li[aria-posinset="${index + 1}"]`);
  return item?.querySelector<HTMLElement>('button, a[href], input, select, textarea, [tabindex]') ?? null;
}

/** Whether the focus has been dropped: nowhere, or on something no longer in the page. */
function focusDropped(): boolean {
  const active = document.activeElement;
  return active === null || active === document.body || !active.isConnected;
}

export function useListFocus<T>(
  list: RefObject<HTMLElement | null>,
  items: readonly T[],
  { keyOf, heading, leftText }: ListFocusOptions<T>,
): ListFocus {
  /** The key of the item holding the focus, and whether the focus still has to be put on it. */
  const [held, setHeld] = useState<{ key: string; move: boolean } | null>(null);
  const [said, setSaid] = useState<string | null>(null);
  const keys = useMemo(() => items.map(keyOf), [items, keyOf]);
  /** The items as last drawn, and where the held one stood among them. */
  const drawn = useRef({ items, keys, index: -1 });
  const words = useRef({ heading, leftText });
  useEffect(() => {
    words.current = { heading, leftText };
  });

  // Follows the focus into and out of the list's items.
  useEffect(() => {
    const onFocusIn = (event: FocusEvent) => {
      const item = (event.target as Element | null)?.closest?.('li[aria-posinset]');
      const inside = item && list.current?.contains(item);
      const index = inside ? Number(item.getAttribute('aria-posinset')) - 1 : -1;
      const key = drawn.current.keys[index];
      setHeld((before) =>
        key === undefined ? null : before?.key === key && !before.move ? before : { key, move: false },
      );
    };
    document.addEventListener('focusin', onFocusIn);
    return () => document.removeEventListener('focusin', onFocusIn);
  }, [list]);

  const index = held === null ? -1 : keys.indexOf(held.key);

  // The held item left the list: the focus goes to the one now in its place, or to the heading.
  useLayoutEffect(() => {
    if (held === null || index >= 0) return;
    const before = drawn.current;
    const gone = before.items[before.keys.indexOf(held.key)];
    const next = keys[Math.min(Math.max(before.index, 0), keys.length - 1)];
    const dropped = focusDropped();
    if (gone !== undefined) setSaid(words.current.leftText(gone));
    setHeld(next === undefined || !dropped ? null : { key: next, move: true });
    if (next === undefined && dropped) {
      const target = words.current.heading();
      if (target) {
        if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
        target.focus();
      }
    }
  }, [held, index, keys]);

  useLayoutEffect(() => {
    drawn.current = { items, keys, index };
  });

  // The item the focus is to go to is drawn now (it is kept drawn): it takes the focus.
  useLayoutEffect(() => {
    if (held?.move !== true || index < 0) return;
    const control = itemControl(list.current, index);
    // Its focus event marks it held in place.
    if (control && focusDropped()) control.focus();
  }, [held, index, list]);

  return { focused: index >= 0 ? index : null, said };
}
