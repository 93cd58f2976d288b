// One Tab stop for a group of choices (radio buttons, tabs): the chosen one, or the first when none
// is; arrow keys, Home and End move to another and choose it, as radio groups and tab lists do.
import type { KeyboardEvent } from 'react';

export type RovingRole = 'radio' | 'tab';

const STEPS: Record<string, 1 | -1 | 'first' | 'last'> = {
  ArrowRight: 1,
  ArrowDown: 1,
  ArrowLeft: -1,
  ArrowUp: -1,
  Home: 'first',
  End: 'last',
};

export interface RovingGroup<T> {
  /** For the element that holds the group. */
  onKeyDown: (event: KeyboardEvent<HTMLElement>) => void;
  /** For each choice: a Tab stop only for the chosen one. */
  tabIndexOf: (item: T) => 0 | -1;
}

/**
 * Keyboard movement within a group whose choices are the elements of `role` inside it, in the order
 * of `items`. Tab lists move with left and right only; radio groups with all four arrows.
 */
export function rovingGroup<T>(
  role: RovingRole,
  items: readonly T[],
  chosen: T | null | undefined,
  choose: (item: T) => void,
): RovingGroup<T> {
  const stop = chosen != null && items.includes(chosen) ? chosen : items[0];
  return {
    tabIndexOf: (item) => (item === stop ? 0 : -1),
    onKeyDown: (event) => {
      const step = STEPS[event.key];
      if (step === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
      if (role === 'tab' && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) return;
      const choices = [...event.currentTarget.querySelectorAll<HTMLElement>(`[role="${role}"]`)];
      const from = choices.findIndex((choice) => choice.contains(document.activeElement));
      if (from < 0 || choices.length !== items.length) return;
      event.preventDefault();
      const last = choices.length - 1;
      const to =
        step === 'first' ? 0 : step === 'last' ? last : (from + step + choices.length) % choices.length;
      choices[to].focus();
      if (items[to] !== chosen) choose(items[to]);
    },
  };
}
