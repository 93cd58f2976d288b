// Focus for a box that asks for an answer while the user is on another screen (an offer card, a
// one-time question): it takes the focus when it appears, unless the user is busy (typing, or in the
// middle of an action such as adding a photo) or rests on a control (about to press it), in which
// case its arrival is told and one key (F8) reaches it; Escape closes it; the focus then goes back
// where it was.
import { useEffect, useRef, useState, type RefObject } from 'react';
import { actionUnderWay } from './actionFocus';

/** The key that reaches a box that did not take the focus. */
export const REACH_ALERT_KEY = 'F8';

const TEXT_INPUTS = new Set(['text', 'search', 'email', 'tel', 'url', 'password', 'number', 'date', 'time']);

/** True while the focus is in a place where the user types, which a new box must not take. */
export function isTyping(element: Element | null): boolean {
  if (!(element instanceof HTMLElement)) return false;
  if (
    element.isContentEditable ||
    element instanceof HTMLTextAreaElement ||
    element instanceof HTMLSelectElement
  )
    return true;
  return element instanceof HTMLInputElement && TEXT_INPUTS.has(element.type);
}

/** True while the user is at work the box must not interrupt: typing, or an action under way. */
export function isBusy(element: Element | null): boolean {
  if (isTyping(element) || actionUnderWay()) return true;
  return element instanceof HTMLElement && element.closest('[aria-busy="true"]') !== null;
}

/** What a user resting on it is about to press: the box does not take the focus from it. */
const CONTROLS =
  'button, a[href], summary, [role="button"], [role="tab"], [role="link"], [tabindex]:not([tabindex="-1"])';

/** True while the focus rests on a control of the page. */
export function onControl(element: Element | null): boolean {
  return element instanceof HTMLElement && element !== document.body && element.matches(CONTROLS);
}

function focusable(element: Element | null): element is HTMLElement {
  return element instanceof HTMLElement && element !== document.body && element.isConnected;
}

export interface AlertFocus {
  /** True while the box shows without the focus, waiting for the reaching key. */
  waiting: boolean;
  /** True for the first item that waited: the one whose arrival names the reaching key (once is enough). */
  firstToWait: boolean;
}

/**
 * Gives the box in `box` (focusable by script: tabIndex -1) the focus each time `showing` changes to a new item (null: nothing shows),
 * closes it with `onEscape`, and puts the focus back where it was once nothing shows.
 */
export function useAlertFocus(
  showing: string | null,
  box: RefObject<HTMLElement | null>,
  onEscape: () => void,
): AlertFocus {
  const returnTo = useRef<HTMLElement | null>(null);
  // The item the box last took the focus for; any other item on show waits for the key.
  const [reached, setReached] = useState<string | null>(null);
  // The first item that had to wait for the key.
  const [firstWaiting, setFirstWaiting] = useState<string | null>(null);
  const escape = useRef(onEscape);
  useEffect(() => {
    escape.current = onEscape;
  });

  useEffect(() => {
    const element = box.current;
    if (showing === null || !element) return undefined;
    const take = () => {
      const active = document.activeElement;
      if (!element.contains(active)) returnTo.current = focusable(active) ? active : null;
      element.focus();
      setReached(showing);
    };
    const wait = () => setFirstWaiting((first) => first ?? showing);
    const active = document.activeElement;
    if (element.contains(active) || !(isBusy(active) || onControl(active))) take();
    else wait();

    const onKey = (event: KeyboardEvent) => {
      if (event.key === REACH_ALERT_KEY && !element.contains(document.activeElement)) {
        event.preventDefault();
        take();
      } else if (event.key === 'Escape' && element.contains(event.target as Node)) {
        event.preventDefault();
        escape.current();
      }
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [showing, box]);

  // Once nothing shows, the focus left in the box (or dropped with it) goes back where it was.
  useEffect(() => {
    if (showing !== null) return;
    const back = returnTo.current;
    returnTo.current = null;
    const active = document.activeElement;
    if (back?.isConnected && (active === null || active === document.body)) back.focus();
  }, [showing]);

  const waiting = showing !== null && reached !== showing;
  return { waiting, firstToWait: waiting && firstWaiting === showing };
}
