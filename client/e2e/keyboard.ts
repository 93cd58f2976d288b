// The keyboard kit of the browser flows: moving through a page with Tab alone, and checking after
// every move that the focus is where it should be and can be seen (inside the window, under no
// fixed layer such as the phone's tab bar or a floating card).
import type { Locator, Page } from 'playwright-core';
import { check, screenshot, STATE_LIMIT_MS } from './flow';

/** The window sizes the keyboard walks run at: a desktop window, and 200 % zoom of a small one. */
export const KEYBOARD_SIZES = [
  { name: 'window', width: 1000, height: 800 },
  { name: 'zoomed', width: 640, height: 450 },
] as const;

/** Why the focused element cannot be seen, or null when it can. */
export function focusHidden(page: Page): Promise<string | null> {
  // No helper functions inside: the test build names them through a helper the page lacks.
  return page.evaluate(() => {
    const el = document.activeElement;
    if (!(el instanceof HTMLElement) || el === document.body) return 'the focus is on the page itself';
    // A heading or region is seen by its text; a control by its whole box.
    const range = document.createRange();
    range.selectNodeContents(el);
    const textBox = range.getBoundingClientRect();
    const box =
      ['H1', 'H2', 'H3', 'MAIN'].includes(el.tagName) && textBox.width > 0
        ? textBox
        : el.getBoundingClientRect();
    let problem: string | null = box.width === 0 || box.height === 0 ? 'has no size' : null;
    let cover: Element | null = null;
    const bottom = Math.min(box.bottom, box.top + innerHeight);
    // Points inside the box, clear of rounded corners.
    const inset = Math.min(12, box.width / 4, (bottom - box.top) / 4);
    for (const x of [box.left + inset, (box.left + box.right) / 2, box.right - inset]) {
      for (const y of [box.top + inset, (box.top + bottom) / 2, bottom - inset]) {
        if (problem) break;
        const at = `(${Math.round(x)}, ${Math.round(y)})`;
        if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight)
          problem = `reaches outside the window at ${at}`;
        const hit = problem ? null : document.elementFromPoint(x, y);
        // Only a fixed layer hides a control (a map's own pins are part of the map).
        let layer: Element | null = hit;
        while (layer && !['fixed', 'sticky'].includes(getComputedStyle(layer).position))
          layer = layer.parentElement;
        if (hit && layer && !el.contains(hit) && !hit.contains(el) && !layer.contains(el)) {
          problem = `is under the element below at ${at}`;
          cover = hit;
        }
      }
    }
    if (!problem) return null;
    const labels: string[] = [];
    for (const node of cover ? [el, cover] : [el]) {
      const classes =
        typeof node.className === 'string' && node.className ? `.${node.className.split(' ').join('.')}` : '';
      const text = (node.getAttribute('aria-label') ?? node.textContent ?? '').trim().slice(0, 40);
      labels.push(`${node.tagName.toLowerCase()}${classes} "${text}"`);
    }
    return `${labels[0]} ${problem}${labels[1] ? `: ${labels[1]}` : ''}`;
  });
}

/** Describes the focused element for a failure message. */
const focusedName = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return 'the page';
    return `${el.tagName.toLowerCase()} "${(el.getAttribute('aria-label') ?? el.textContent ?? '').trim().slice(0, 60)}"`;
  });

const isFocused = (target: Locator) =>
  target.evaluateAll((els) => els.some((el) => el === document.activeElement));

/** Lets the page draw the move (scrolling into view happens with the focus) and finish arriving. */
const nextFrame = (page: Page) =>
  page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const el = document.activeElement;
    const arriving = document
      .getAnimations()
      .filter((a) => a.effect?.getTiming().iterations !== Infinity)
      .filter(
        (a) =>
          a.effect instanceof KeyframeEffect &&
          a.effect.target instanceof Node &&
          a.effect.target.contains(el),
      );
    await Promise.all(arriving.map((a) => a.finished.catch(() => undefined)));
  });

/** Fails unless the focus can be seen. */
export async function expectFocusSeen(page: Page, where: string): Promise<void> {
  await nextFrame(page);
  const hidden = await focusHidden(page);
  if (hidden !== null)
    await screenshot(page, `keyboard-focus-hidden-${where.replace(/\W+/g, '-').slice(0, 40)}.png`);
  check(hidden === null, `${where}: ${hidden}`);
}

/** Waits until the focus is on the target (after a screen change, say), then checks it is seen. */
export async function expectFocusOn(page: Page, target: Locator, where: string): Promise<void> {
  const deadline = Date.now() + STATE_LIMIT_MS;
  while (!(await isFocused(target))) {
    check(Date.now() < deadline, `${where}: the focus is on ${await focusedName(page)}`);
    await page.waitForTimeout(50);
  }
  await expectFocusSeen(page, where);
}

/**
 * Presses Tab (or Shift+Tab) until the target has the focus, checking at every stop on the way
 * that the focused control can be seen.
 */
export async function tabTo(
  page: Page,
  target: Locator,
  what: string,
  options: { back?: boolean; max?: number } = {},
) {
  const key = options.back ? 'Shift+Tab' : 'Tab';
  let from = await focusedName(page);
  for (let presses = 0; presses < (options.max ?? 80); presses += 1) {
    if (await isFocused(target)) return;
    await page.keyboard.press(key);
    const at = await focusedName(page);
    await expectFocusSeen(page, `tabbing to ${what}, from ${from} to ${at}`);
    from = at;
  }
  check(
    await isFocused(target),
    `${what} was not reached with ${key}: the focus is on ${await focusedName(page)}`,
  );
}

/** Types into the focused control from the keyboard. */
export async function typeHere(page: Page, text: string): Promise<void> {
  await page.keyboard.type(text);
}
