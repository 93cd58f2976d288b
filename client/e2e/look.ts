// The look kit of the browser flows: a page in one state is shown in both themes at the three
// widths every screen is judged at. Each combination leaves a screenshot in
// client/test-results/<name>-<theme>-<width>.png for a person to look at (the whole page, or the
// window of a long one: see capture), and is checked with axe-core; a serious or critical finding
// (contrast included) fails the flow.
//
//   await look(page, 'signin');                          // the page as it is now
//   await look(page, 'board-map', { settle: mapsIdle }); // waits for the page after each change
import { readFileSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { THEME_EVENT, THEME_KEY, type ResolvedTheme } from '../src/ui/theme';

export const LOOK_WIDTHS = [390, 1000, 1280] as const;
export const LOOK_THEMES: readonly ResolvedTheme[] = ['dark', 'light'];
/** The height of the window. */
const LOOK_HEIGHT = 800;
/**
 * A page up to this many windows long is captured whole. A longer one (a long list) is captured
 * as the window shows it, which is what a user sees: to capture it whole the browser makes its
 * window as tall as the page, and a windowed list then draws every item, which on a slow machine
 * takes longer than a screenshot may.
 */
const WHOLE_PAGE_WINDOWS = 3;
const FAILING_IMPACTS = new Set(['serious', 'critical']);

export const RESULTS_DIR = join(resolve(dirname(fileURLToPath(import.meta.url)), '..'), 'test-results');

export interface LookOptions {
  /** Waits until the page has settled after a change of width or theme (maps idle, and so on). */
  settle?: (page: Page) => Promise<void>;
  /** Parts of the page that axe leaves out (CSS selectors), such as a third party's frame. */
  exclude?: string[];
  /** Also fails when the page scrolls sideways at any width, as a long word could make it. */
  noSideways?: boolean;
}

export interface AxeFinding {
  id: string;
  impact: string | null;
  help: string;
  targets: string[];
}

let axeSource: string | null = null;

function readAxeSource(): string {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  return axeSource;
}

/**
 * Puts the page in a theme the way the client does it: the stored choice and the system
 * preference both say the theme, so the theme module resolves to it by itself. A page whose
 * module holds a choice made during its run is marked directly, with the module's event.
 */
export async function setTheme(page: Page, theme: ResolvedTheme): Promise<void> {
  await page.evaluate(([key, value]) => localStorage.setItem(key, value), [THEME_KEY, theme] as const);
  await page.emulateMedia({ colorScheme: theme });
  // The page hears of the new preference when it next draws: by the second frame a page that
  // follows it has changed its theme.
  const applied = await page.evaluate(
    (value) =>
      new Promise<boolean>((done) =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() => done(document.documentElement.dataset.theme === value)),
        ),
      ),
    theme,
  );
  if (!applied) {
    await page.evaluate(
      ([event, value]) => {
        document.documentElement.dataset.theme = value;
        window.dispatchEvent(new CustomEvent(event, { detail: value }));
      },
      [THEME_EVENT, theme] as const,
    );
  }
}

/** Runs axe on the page; the findings of serious or critical impact. */
export async function axeFindings(page: Page, exclude: string[] = []): Promise<AxeFinding[]> {
  // Evaluated rather than added as a script element: the page policy allows no inline script.
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(readAxeSource());
  const violations = await page.evaluate(async (excluded) => {
    const axe = (window as unknown as { axe: typeof import('axe-core') }).axe;
    const context = excluded.length > 0 ? { exclude: excluded.map((s) => [s]) } : document;
    const result = await axe.run(context as never, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({
      id: v.id,
      impact: v.impact ?? null,
      help: v.help,
      targets: v.nodes.map((n) => n.target.join(' ')),
    }));
  }, exclude);
  return violations.filter((v) => v.impact !== null && FAILING_IMPACTS.has(v.impact));
}

/** Saves a screenshot of the page as it is: the whole page, or the window when the page is long. */
export async function capture(
  page: Page,
  path: string,
  options: { animations?: 'disabled' } = {},
): Promise<void> {
  await mkdir(dirname(path), { recursive: true });
  const length = await page.evaluate(() => document.documentElement.scrollHeight);
  const window = page.viewportSize()?.height ?? LOOK_HEIGHT;
  await page.screenshot({ path, fullPage: length <= WHOLE_PAGE_WINDOWS * window, ...options });
}

/**
 * Screenshots and checks the page in both themes at 390, 1000 and 1280 px, then puts the window
 * back to its size. Throws with every serious or critical finding once all pictures are taken.
 */
export async function look(page: Page, name: string, options: LookOptions = {}): Promise<void> {
  const before = page.viewportSize();
  const problems: string[] = [];
  for (const theme of LOOK_THEMES) {
    await setTheme(page, theme);
    for (const width of LOOK_WIDTHS) {
      await page.setViewportSize({ width, height: LOOK_HEIGHT });
      await page.evaluate(() => document.fonts.ready.then(() => undefined));
      await options.settle?.(page);
      await capture(page, join(RESULTS_DIR, `${name}-${theme}-${width}.png`), { animations: 'disabled' });
      if (options.noSideways) {
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        if (wide > width)
          problems.push(`${theme} ${width}px: the page is ${wide}px wide and scrolls sideways`);
      }
      for (const finding of await axeFindings(page, options.exclude)) {
        problems.push(
          `${theme} ${width}px: ${finding.id} (${finding.impact}) ${finding.help}: ${finding.targets.join(', ')}`,
        );
      }
    }
  }
  if (before) await page.setViewportSize(before);
  if (problems.length > 0) throw new Error(`${name} has problems:\n${problems.join('\n')}`);
}
