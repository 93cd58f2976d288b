// What every browser flow is made of: the Flow and its context, the group that the runner gathers
// (groups.ts lists them), and the helpers the flows share.
import { join } from 'node:path';
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import type { FakeService } from '../fake-service/http/server';
import { SEED_PASSWORD } from '../fake-service/state/seed';
import { LIVE_POLL_MS } from '../src/core/api/polling';
import type {} from './pages/core/main';
import { capture, look, RESULTS_DIR, type LookOptions } from './look';

/**
 * How long a flow waits for a state before it fails, the default of every wait and action of the
 * runner's browser. The flows must pass on a machine three times slower than a quiet one (two
 * cores shared with other work): this only ends a wait for what will not come.
 */
export const STATE_LIMIT_MS = 60_000;

/** Another device in the browser (a context of its own), whose waits have the runner's limit. */
export async function newDevice(browser: Browser, options?: BrowserContextOptions): Promise<BrowserContext> {
  const context = await browser.newContext(options);
  context.setDefaultTimeout(STATE_LIMIT_MS);
  return context;
}

/** The limit of a wait for a state that the page reaches after a timer of its own of `ms`. */
export function afterTimer(ms: number): { timeout: number } {
  return { timeout: ms + STATE_LIMIT_MS };
}

/** The limit of a wait for what the page shows after its next poll. */
export const AFTER_A_POLL = afterTimer(LIVE_POLL_MS);

export interface FlowContext {
  context: BrowserContext;
  service: FakeService;
  /** The static server's origin: "/" is client/dist, "/e2e/" the core test page. */
  origin: string;
}

export interface Flow {
  name: string;
  run(ctx: FlowContext): Promise<void>;
}

/** The flows of one screen or subsystem, in the order they run. */
export interface FlowGroup {
  name: string;
  flows: readonly Flow[];
}

export {
  ADMIN,
  MECHANIC,
  OPERATOR,
  OTHER_MECHANIC,
  TWO_STEP_OPERATOR,
} from '../fake-service/testing/testCalls';
export const PASSWORD = SEED_PASSWORD;

export function check(condition: unknown, message: string): asserts condition {
  if (!condition) throw new Error(message);
}

/** The core test page, once its client is wired up. */
export async function corePage(ctx: FlowContext): Promise<Page> {
  const page = await ctx.context.newPage();
  await page.goto(`${ctx.origin}/e2e/`);
  await page.waitForFunction(() => document.getElementById('status')?.textContent === 'ready');
  return page;
}

/** The built client on a fresh page, collecting the page's errors. */
export async function clientPage(ctx: FlowContext): Promise<{ page: Page; errors: string[] }> {
  const page = await ctx.context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${ctx.origin}/`);
  return { page, errors };
}

/** Answers the client's open confirmation that asks `question` with its button `answer`. */
export async function answerConfirmation(
  page: Page,
  question: string | RegExp,
  answer: string,
): Promise<void> {
  await page
    .getByRole('dialog', { name: question })
    .getByRole('button', { name: answer, exact: true })
    .click();
}

/** Signs in through the built client's sign-in page (its first step). */
export async function signInThroughPage(page: Page, email: string, password = PASSWORD): Promise<void> {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(password);
  await page.getByRole('button', { name: 'Sign in' }).click();
}

/** Leaves a screenshot of the page in client/test-results (the window of a long page). */
export async function screenshot(page: Page, name: string): Promise<void> {
  await capture(page, join(RESULTS_DIR, name));
}

/**
 * Screenshots of the page as it stands, in both themes at each width (name-dark-390.png and so
 * on), checked for accessibility: the look kit's one pass.
 */
export async function screenshotsEveryWay(page: Page, name: string, options?: LookOptions): Promise<void> {
  await look(page, name, options);
}
