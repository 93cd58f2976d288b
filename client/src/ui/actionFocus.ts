// Focus is the user's place while an action runs and after it: the control that started it keeps
// the focus while it runs (see `actionControl`), and when the control goes (its panel replaced by
// the next step, a row gone, a list replaced by the outcome), the focus moves to what replaced it
// instead of falling to the page. `useAction` watches every run this way; screens do nothing.
//
// The watch follows whichever control holds the focus from the start of the run (a dialog that
// asked first hands it back to its opener) until a while after the run ends, since a screen often
// reloads what it shows after an action. It moves the focus only when the focus has fallen to the
// page because the control it followed has gone or can no longer take it; a press with the pointer
// anywhere, or a key or a click once the run has ended, ends the watch, so a place the user picked
// (another control, or the next screen they opened) is never taken from them. When the run ends,
// the control that kept the focus is brought into view if what the run added pushed it out. What
// replaced the control, in this order:
// 1. the line showing the run's outcome (its done or failure text): the element whose id the action
//    named (the kit's `OutcomeLine` carries it), so it is read out;
// 2. the followed control again, once it can take the focus again (a control disabled by hand);
// 3. from the nearest container of the control still on the page outwards: the first control that
//    was not there when the run started, else the first live region whose text changed (its
//    line, when it holds one, so what takes the focus is read as the words it shows).

/** The controls the keyboard reaches. */
export const FOCUSABLE =
  'a[href], button:not(:disabled), input:not(:disabled):not([type="hidden"]), select:not(:disabled), textarea:not(:disabled), [tabindex]:not([tabindex="-1"])';

const LIVE = '[role="status"], [role="alert"], [aria-live]:not([aria-live="off"])';

/** What the user does after a run that ends its watch: the place they go to next is theirs. */
const AFTER_END = ['keydown', 'click'] as const;

/** How long after a run ends its watch goes on (the screen's reload after the action). */
export const WATCH_AFTER_MS = 10_000;

export interface FocusWatch {
  /** The run has ended; `outcome` says whether it shows an outcome line (under the watch's id). */
  settle: (outcome: boolean) => void;
  /** Ends the watch at once. */
  stop: () => void;
}

function lost(): boolean {
  const active = document.activeElement;
  return active === null || active === document.body || active === document.documentElement;
}

/** Whether an element is on the page and can take the focus. */
function canTakeFocus(element: HTMLElement): boolean {
  if (!element.isConnected) return false;
  if (element.matches(':disabled') || element.closest('[hidden], [inert]')) return false;
  return true;
}

function ancestors(element: Element): Element[] {
  const chain: Element[] = [];
  for (let node = element.parentElement; node && node !== document.body; node = node.parentElement) {
    chain.push(node);
  }
  return chain;
}

function liveTexts(): Map<Element, string> {
  return new Map([...document.querySelectorAll(LIVE)].map((region) => [region, region.textContent ?? '']));
}

/** The outcome line under this id, unless it is only read out (never seen, so it cannot show the focus). */
function outcomeLine(id: string): HTMLElement | null {
  const line = document.getElementById(id);
  return line && !line.closest('.visually-hidden') ? line : null;
}

/** What of a changed live region takes the focus: its one line with words, else the region. */
function lineOf(region: HTMLElement): HTMLElement {
  const lines = [...region.children].filter(
    (child): child is HTMLElement => child instanceof HTMLElement && (child.textContent ?? '').trim() !== '',
  );
  return lines.length === 1 ? lines[0]! : region;
}

function focusOn(element: HTMLElement): void {
  if (!element.matches(FOCUSABLE) && !element.hasAttribute('tabindex')) element.tabIndex = -1;
  element.focus({ preventScroll: true });
  element.scrollIntoView?.({ block: 'nearest' });
}

/**
 * Starts watching the focus for a run that starts now; `outcomeId` is the id of the line that
 * shows the run's outcome. Only one watch runs at a time.
 */
export function watchActionFocus(outcomeId: string | null = null): FocusWatch {
  current?.stop();
  const start = document.activeElement;
  let followed: HTMLElement | null = start instanceof HTMLElement && !lost() ? start : null;
  let chain: Element[] = followed ? ancestors(followed) : [];
  const knownControls = new WeakSet(document.querySelectorAll(FOCUSABLE));
  const texts = liveTexts();
  let outcome = false;
  let timer: ReturnType<typeof setTimeout> | undefined;

  const replacement = (): HTMLElement | null => {
    const line = outcome && outcomeId ? outcomeLine(outcomeId) : null;
    if (line) return line;
    if (followed && canTakeFocus(followed)) return followed;
    if (followed?.isConnected) return null; // it can take the focus again later
    for (const container of chain) {
      if (!container.isConnected) continue;
      const fresh = [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].find(
        (control) => !knownControls.has(control) && canTakeFocus(control),
      );
      if (fresh) return fresh;
      const changed = [...container.querySelectorAll<HTMLElement>(LIVE)].find(
        (region) => (region.textContent ?? '').trim() !== '' && texts.get(region) !== region.textContent,
      );
      if (changed) return lineOf(changed);
    }
    return null;
  };

  let stopped = false;
  const check = () => {
    if (stopped || !lost()) return;
    const target = replacement();
    if (target) focusOn(target);
  };
  const onFocus = (event: FocusEvent) => {
    if (!(event.target instanceof HTMLElement)) return;
    followed = event.target;
    chain = ancestors(followed);
  };
  // A browser may let a control go of the focus a moment after the change that disabled or
  // removed it (when it next lays out the page), so each change and each loss is looked at again
  // once that has happened.
  let again: ReturnType<typeof setTimeout> | undefined;
  const checkAgain = () => {
    clearTimeout(again);
    again = setTimeout(check, 0);
  };
  // The control still holding the focus once the run's outcome is drawn stays in sight.
  let reveal: ReturnType<typeof setTimeout> | undefined;
  const revealFollowed = () => {
    if (!stopped && followed && document.activeElement === followed) {
      followed.scrollIntoView?.({ block: 'nearest' });
    }
  };
  const observer = new MutationObserver(() => {
    check();
    checkAgain();
  });
  observer.observe(document.body, {
    childList: true,
    subtree: true,
    characterData: true,
    attributes: true,
    attributeFilter: ['disabled', 'hidden', 'inert'],
  });
  document.addEventListener('focusin', onFocus);
  document.addEventListener('focusout', checkAgain);
  const watch: FocusWatch = {
    settle: (shown) => {
      outcome = shown;
      if (stopped) return;
      check();
      checkAgain();
      reveal = setTimeout(() => requestAnimationFrame(revealFollowed), 0);
      // A control activated without a key or a pointer (a screen reader's own press) clicks.
      for (const kind of AFTER_END) document.addEventListener(kind, watch.stop, true);
      timer = setTimeout(watch.stop, WATCH_AFTER_MS);
    },
    stop: () => {
      stopped = true;
      observer.disconnect();
      document.removeEventListener('focusin', onFocus);
      document.removeEventListener('focusout', checkAgain);
      clearTimeout(again);
      clearTimeout(reveal);
      document.removeEventListener('pointerdown', watch.stop, true);
      for (const kind of AFTER_END) document.removeEventListener(kind, watch.stop, true);
      clearTimeout(timer);
      if (current === watch) current = null;
    },
  };
  document.addEventListener('pointerdown', watch.stop, true);
  current = watch;
  return watch;
}

let current: FocusWatch | null = null;

/**
 * Ends the watch of the action that ran last: a screen change puts the focus on the new screen's
 * start, which is a new place and not what replaced the action's control.
 */
export function endActionFocus(): void {
  current?.stop();
}

/**
 * True while the user is in the middle of an action: a run is under way, or has just ended and its
 * focus watch still follows what replaces its control, and the focus is on a control (a heading or
 * region that a screen change put the focus on is a new place, not the middle of an action).
 * Nothing else should take the focus then.
 */
export function actionUnderWay(): boolean {
  return (
    current !== null &&
    document.activeElement instanceof HTMLElement &&
    document.activeElement.matches(FOCUSABLE)
  );
}
