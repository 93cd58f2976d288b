// Browser flows of the page's first picture: index.html draws the sign-in page before the client's
// script has come. Here the client's code is held back on its way, so that the picture can be
// seen, typed into and acted on before the client takes it over, and a returning user's start can
// be watched while the code is away.
import type { Page } from 'playwright-core';
import {
  check,
  clientPage,
  OPERATOR,
  PASSWORD,
  screenshot,
  screenshotsEveryWay,
  signInThroughPage,
  type Flow,
} from '../flow';

/** Holds the client's code (its boot chunk) until the returned function lets it go. */
async function holdClientCode(page: Page): Promise<() => void> {
  let release = () => {};
  const released = new Promise<void>((resolve) => (release = resolve));
  await page.route(/\/assets\/boot-[^/]*\.js$/, async (route) => {
    await released;
    await route.continue();
  });
  return release;
}

/** Whether the client has taken the root over (index.html's mark is gone). */
const takenOver = (page: Page) =>
  page.evaluate(() => !document.getElementById('root')?.hasAttribute('data-first-picture'));

export const FIRST_PICTURE_FLOWS: Flow[] = [
  {
    name: 'the sign-in page shows before the client’s code has come, and what is typed and sent on it then signs in',
    async run(ctx) {
      const page = await ctx.context.newPage();
      const errors: string[] = [];
      page.on('pageerror', (error) => errors.push(error.message));
      const release = await holdClientCode(page);
      await page.goto(`${ctx.origin}/`);
      await page.getByRole('heading', { name: 'Quorvel' }).waitFor();
      check(!(await takenOver(page)), 'the client took the page over with its code held back');
      await screenshotsEveryWay(page, 'first-picture');
      await page.getByLabel('Email').fill(OPERATOR);
      await page.getByLabel('Password').fill(PASSWORD);
      await page.getByLabel('Password').press('Enter');
      check(!(await takenOver(page)), 'the client took the page over with its code held back');
      release();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      const signIn = ctx.service.requests.filter((r) => r.path === '/api/v1/auth/session').at(-1);
      check(
        (signIn?.body as { email?: string } | undefined)?.email === OPERATOR,
        `the sign-in sent ${JSON.stringify(signIn?.body)}`,
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a returning user never sees the sign-in page, not even while the client’s code is on its way',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      const release = await holdClientCode(page);
      await page.reload({ waitUntil: 'domcontentloaded' });
      await page.locator('#root main.signin').waitFor({ state: 'attached' });
      check(
        !(await page.locator('#root main.signin').isVisible()),
        'the sign-in page shows to a returning user',
      );
      check(!(await page.getByLabel('Email').isVisible()), 'the e-mail field shows to a returning user');
      await screenshot(page, 'first-picture-returning-user.png');
      release();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      check(!(await page.getByLabel('Email').isVisible()), 'the sign-in page came back');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
