// What a screen change does for a keyboard and screen-reader user: the focus goes to the new
// screen's heading (or, without one, its main region), which reads the screen's name out, and the
// document's title becomes that name, so every screen has a title of its own. A screen that opens
// with a line the user must read first (why the sign-in page shows) marks it `data-screen-start`,
// and the focus goes there instead. A screen whose heading is not its name (the sign-in page is
// headed with the product's name) marks the line that names it `data-screen-name`, which gives the
// title. None of these is a control: focused, they show where the next Tab starts without a ring;
// a screen that opens on a field (the sign-in page's e-mail) marks the field, which keeps the focus.
import { useEffect, useLayoutEffect, useRef } from 'react';
import { endActionFocus } from '../ui/actionFocus';

export const APP_NAME = 'Quorvel';

/** The document title for a screen headed `heading`: "Open jobs · Quorvel", or the name alone. */
export function screenTitle(heading: string | null | undefined): string {
  const text = heading?.replace(/\s+/g, ' ').trim();
  return text && text !== APP_NAME ? `${text} · ${APP_NAME}` : APP_NAME;
}

function screenHeading(): HTMLElement | null {
  return document.querySelector<HTMLElement>('main h1') ?? document.querySelector<HTMLElement>('h1');
}

/** True when the focus is where the old screen left it: nowhere, gone with it, or on what changed it. */
function focusLeftBehind(before: Element | null): boolean {
  const active = document.activeElement;
  return active === null || active === document.body || active === before || !active.isConnected;
}

/** What takes the focus of its own, and keeps its place in the Tab order. */
const CONTROLS = 'input, select, textarea, button, a[href]';

/** A modal box on top keeps the focus it has. */
const modalOpen = () => document.querySelector('[aria-modal="true"], dialog[open]') !== null;

/**
 * Keeps the title on the current screen's heading and, each time `screen` names a new screen
 * (not on the first), moves the focus there once the new screen shows its heading or main region.
 */
export function useScreenFocus(screen: string): void {
  const shown = useRef<string | null>(null);
  const drawn = useRef(screen);

  // Before anything watches the new screen's first draw, an action that opened it lets go of the
  // focus, which goes to the screen's start below.
  useLayoutEffect(() => {
    if (drawn.current === screen) return;
    drawn.current = screen;
    endActionFocus();
  }, [screen]);

  useEffect(() => {
    const changed = shown.current !== null && shown.current !== screen;
    shown.current = screen;
    let before = document.activeElement;
    let pending = changed;
    // Where the focus was put; a screen that redraws its head in place of the first one (data
    // arriving, a part loading) takes it along to the new heading.
    let placed: HTMLElement | null = null;

    const follow = () => {
      const heading = screenHeading();
      const name = document.querySelector('main [data-screen-name]') ?? heading;
      const title = screenTitle(name?.textContent);
      if (document.title !== title) document.title = title;
      if (placed && !placed.isConnected) {
        if (focusLeftBehind(placed)) {
          before = placed;
          pending = true;
        }
        placed = null;
      }
      if (!pending) return;
      const target =
        document.querySelector<HTMLElement>('main [data-screen-start]') ??
        heading ??
        document.querySelector<HTMLElement>('main:not([aria-busy="true"])');
      if (!target) return;
      pending = false;
      // A screen that focused its start itself (a field it opens on) keeps it.
      if (document.activeElement === target) {
        placed = target;
        return;
      }
      if (!focusLeftBehind(before) || modalOpen()) return;
      // A line or heading is focused without joining the Tab order; a control is focused as it is.
      if (!target.hasAttribute('tabindex') && !target.matches(CONTROLS))
        target.setAttribute('tabindex', '-1');
      target.focus();
      placed = target;
    };
    follow();
    // Screens arrive as chunks and headings as their data: follow the page until it settles.
    const observer = new MutationObserver(follow);
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    return () => observer.disconnect();
  }, [screen]);
}
