// Browser flows of a session that ends under a long form: an operator writes an AOG post, the
// service restarts and refuses the post's token, the sign-in page says the session ended, and
// signing in again as the same operator brings every field back; another account signing in
// after that finds the form empty. And a first answer about the account that fails: the jobs tab
// says so and asks again. Screenshots of the sign-in page with its line and of the failed check,
// in both themes at three widths, with axe.
import type { Page } from 'playwright-core';
import {
  ADMIN,
  check,
  clientPage,
  OPERATOR,
  signInThroughPage,
  type Flow,
  type FlowContext,
  STATE_LIMIT_MS,
} from '../flow';
import { look } from '../look';

/** A control by its role and the start of its name (a field's name carries its hint after it). */
const named = (page: Page, role: 'textbox' | 'combobox', label: string) =>
  page.getByRole(role, { name: new RegExp(`^${label.replace(/[()?.]/g, '\\$&')}`) });

const HALF_WRITTEN: [role: 'textbox' | 'combobox', label: string, text: string][] = [
  ['textbox', 'Tail number', 'N208KC'],
  ['textbox', 'Aircraft type', 'Cessna 208B Grand Caravan'],
  ['textbox', "What's wrong?", 'Prop de-ice boot delaminating on blade 2.'],
  ['textbox', 'Contact phone', '720 555 0142'],
  ['combobox', 'Airport', 'KBJC'],
];

const postButton = (page: Page) => page.getByRole('button', { name: 'Post to the board' });

async function openForm(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Post an AOG' }).click();
  await page.getByRole('heading', { name: 'Post an AOG' }).waitFor();
}

/**
 * Waits until the service has answered, from its `since`-th request on, each look-up named (a
 * path under the API, and the query member that must be there), so that none is still to come
 * when the session ends.
 */
async function lookedUp(ctx: FlowContext, since: number, ...lookups: [path: string, query?: string][]) {
  const done = () =>
    lookups.every(([path, query]) =>
      ctx.service.requests
        .slice(since)
        .some((r) => r.path === `/api/v1${path}` && (query === undefined || query in r.query)),
    );
  for (let waited = 0; !done(); waited += 50) {
    check(waited < STATE_LIMIT_MS, `the form did not look up ${JSON.stringify(lookups)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function sessionEndedPage(page: Page): Promise<void> {
  await page.getByText('Your session ended. Sign in again to carry on.', { exact: true }).waitFor();
  await page.getByRole('button', { name: 'Sign in' }).waitFor();
}

export const SESSION_END_FLOWS: Flow[] = [
  {
    name: 'a half-written AOG post comes back after the session ends, for the same operator only',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      await openForm(page);
      const typed = ctx.service.requests.length;
      for (const [role, label, text] of HALF_WRITTEN) await named(page, role, label).fill(text);
      await lookedUp(ctx, typed, ['/aircraft'], ['/airports', 'point'], ['/airports', 'near']);

      // The service restarts, and every session it held is gone: the post is refused.
      ctx.service.reset();
      await postButton(page).click();
      await sessionEndedPage(page);
      // The focus is on the line that says why, not on the heading drawn as a box.
      const focused = await page.evaluate(() => document.activeElement?.textContent ?? '');
      check(
        focused === 'Your session ended. Sign in again to carry on.',
        `after the session ended the focus is on: ${focused}`,
      );
      await look(page, 'signin-session-ended');

      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      const restored = ctx.service.requests.length;
      await openForm(page);
      for (const [role, label, text] of HALF_WRITTEN) {
        const value = await named(page, role, label).inputValue();
        check(value === text, `${label} reads "${value}" after signing in again, not "${text}"`);
      }

      // Ended once more, and then another account signs in on this device: nothing of it shows.
      await lookedUp(ctx, restored, ['/aircraft'], ['/airports', 'point'], ['/airports', 'near']);
      ctx.service.reset();
      await postButton(page).click();
      await sessionEndedPage(page);
      await signInThroughPage(page, ADMIN);
      // Until the account is known the first tab is also named "Your jobs": wait for the desk's.
      await page.getByRole('button', { name: 'Desk' }).waitFor();
      await page.getByRole('button', { name: 'Your jobs' }).click();
      await openForm(page);
      for (const [role, label] of HALF_WRITTEN) {
        const value = await named(page, role, label).inputValue();
        check(value === '', `${label} reads "${value}" for another account`);
      }
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'a start with a stored token the service refuses lands on the sign-in page that says the session ended',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      // The service restarts while the window is closed; the stored token is refused at the next start.
      ctx.service.reset();
      await page.reload();
      await sessionEndedPage(page);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'the first answer about the account fails: the jobs tab says so and asks again',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      ctx.service.failWith({
        method: 'GET',
        path: '/me',
        status: 503,
        code: 'unavailable',
        message: 'The service is restarting. Try again in a minute.',
        times: 1,
      });
      await signInThroughPage(page, OPERATOR);
      await page.getByText('Checking your account…', { exact: true }).waitFor();
      await page
        .getByRole('alert')
        .filter({ hasText: 'The service is restarting. Try again in a minute.' })
        .waitFor();
      await look(page, 'account-check-failed');
      await page.getByRole('button', { name: 'Try again' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
];
