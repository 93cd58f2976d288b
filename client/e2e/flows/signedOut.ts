// Browser flows of the signed-out pages against the fake service: a new operator signs up and
// lands signed in, a mechanic applies, and a password reset is asked for. Each page is refused
// once first, so that the service's field errors are seen under their fields. Screenshots of each
// page are left in client/test-results.
import type { Page } from 'playwright-core';
import { EMAIL_INVALID, EMAIL_TAKEN } from '../../fake-service/state/accountForms';
import { PASSWORD_RESET_SENT } from '../../fake-service/routes/account';
import {
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  screenshotsEveryWay,
  type Flow,
  type FlowContext,
} from '../flow';

const NEW_PASSWORD = 'Hangar-four-2026';

/** The token the client stored, or null. */
const storedToken = (page: Page) => page.evaluate(() => localStorage.getItem('quorvel.token'));

function lastPost(ctx: FlowContext, path: string) {
  return ctx.service.requests.filter((r) => r.method === 'POST' && r.path === `/api/v1${path}`).at(-1);
}

export const SIGNED_OUT_FLOWS: Flow[] = [
  {
    name: 'a new operator signs up, is refused a taken e-mail under its field, and lands signed in',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.getByRole('button', { name: 'Join as a pilot or aircraft owner' }).click();
      await page.getByRole('heading', { name: 'Join as a pilot or aircraft owner' }).waitFor();
      await page.getByLabel('First and last name').fill('Pat Lindqvist');
      await page.getByLabel('Email').fill(OPERATOR);
      await page.getByLabel('Password').fill(NEW_PASSWORD);
      await page.getByRole('button', { name: 'Create account' }).click();
      await page.getByText(EMAIL_TAKEN).waitFor();
      check(
        (await page.getByLabel('Email').getAttribute('aria-invalid')) === 'true',
        'the e-mail field is not marked as refused',
      );
      await screenshotsEveryWay(page, 'signup-refused');

      await page.getByLabel('Email').fill('pat.lindqvist@example.test');
      await page.getByRole('button', { name: 'Create account' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      check((await storedToken(page)) !== null, 'no token was stored');
      const signUp = lastPost(ctx, '/auth/signup');
      check(signUp?.status === 201, `sign-up answered ${signUp?.status}`);
      check(
        JSON.stringify(Object.keys(signUp.body as object)) ===
          JSON.stringify(['fullName', 'email', 'password', 'deviceLabel']),
        `sign-up sent ${JSON.stringify(signUp.body)}`,
      );
      const account = ctx.service.state.accounts.find((a) => a.email === 'pat.lindqvist@example.test');
      check(account?.role === 'OPERATOR', `the new account is ${JSON.stringify(account)}`);
      const me = ctx.service.requests.filter((r) => r.path === '/api/v1/me').at(-1);
      check(me?.status === 200, `GET /me answered ${me?.status}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a mechanic applies, is shown every missing field first, picks a home base and is thanked',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.getByRole('button', { name: 'Join as a mechanic' }).click();
      await page.getByRole('heading', { name: 'Join as a mechanic' }).waitFor();
      await page.getByRole('button', { name: 'Submit application' }).click();
      await page.getByText('Please fix the highlighted fields.').waitFor();
      const refused = lastPost(ctx, '/auth/signup/mechanic');
      check(refused?.status === 400, `the empty application answered ${refused?.status}`);
      for (const message of [
        'Enter a phone number dispatch can reach you on.',
        'Enter your home base airport.',
      ]) {
        check(await page.getByText(message).isVisible(), `"${message}" is not shown`);
      }
      await screenshotsEveryWay(page, 'application-refused');

      await page.getByLabel('First and last name').fill('Rae Okafor');
      await page.getByLabel('Phone').fill('(303) 555-0142');
      await page.getByLabel('Email').fill('rae.okafor@example.test');
      await page.getByLabel('Password').fill(NEW_PASSWORD);
      await page.getByLabel('A&P certificate number').fill('3456789');
      await page.getByLabel('I also hold an Inspection Authorization (IA)').check();
      await page.getByRole('checkbox', { name: 'Airframe' }).uncheck();
      const airport = page.getByRole('combobox', { name: /Home base airport/ });
      await airport.fill('KB');
      await page.getByRole('option', { name: /KBJC/ }).click();
      check((await airport.inputValue()) === 'KBJC', `home base ${await airport.inputValue()}`);
      await page.getByLabel('How far will you travel for a job?').selectOption('150 miles');
      await page.getByLabel('Years of experience').fill('12');
      await page.getByRole('button', { name: 'Submit application' }).click();
      await page.getByRole('heading', { name: 'Thanks, Rae Okafor.' }).waitFor();
      await screenshotsEveryWay(page, 'application-thanks');

      const sent = lastPost(ctx, '/auth/signup/mechanic')?.body as Record<string, unknown>;
      check(sent.ratings === 'Powerplant' && sent.isIA === true, `application sent ${JSON.stringify(sent)}`);
      const account = ctx.service.state.accounts.find((a) => a.email === 'rae.okafor@example.test');
      check(
        account?.mechanic?.verificationStatus === 'PENDING' && account.mechanic.serviceRadius === 150,
        `the new mechanic is ${JSON.stringify(account?.mechanic)}`,
      );
      await page.getByRole('button', { name: 'Continue' }).click();
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      check((await storedToken(page)) !== null, 'no token was stored');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a password reset is asked for: a bad address is refused, a good one answered with the message',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.getByRole('button', { name: 'Forgot your password?' }).click();
      await page.getByRole('heading', { name: 'Get back in' }).waitFor();
      await page.getByLabel('Email').fill('mia');
      await page.getByRole('button', { name: 'Email me a link' }).click();
      await page.getByText(EMAIL_INVALID).waitFor();

      await page.getByLabel('Email').fill(MECHANIC);
      await page.getByRole('button', { name: 'Email me a link' }).click();
      await page.getByText(PASSWORD_RESET_SENT).waitFor();
      await page.getByText('The link opens on the website.', { exact: false }).waitFor();
      await screenshotsEveryWay(page, 'reset-sent');
      const resets = ctx.service.store.passwordResets.map((r) => r.email);
      check(JSON.stringify(resets) === JSON.stringify([MECHANIC]), `resets sent to ${resets.join()}`);
      check((await storedToken(page)) === null, 'asking for a reset signed somebody in');

      await page.getByRole('button', { name: 'Back to sign in' }).click();
      await page.getByRole('button', { name: 'Sign in' }).waitFor();
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
