// Actions run from the keyboard alone, with where the focus is checked after every press: the
// desk decides a restocking fee and checks a mechanic's certificate from the roster, an operator
// adds a photo to a job through the file chooser, and a mechanic with no job under way closes the
// account. A control that runs an action keeps the focus while it runs; when it goes, the focus is
// on the outcome's line.
import type { Page } from 'playwright-core';
import {
  ADMIN,
  check,
  clientPage,
  OPERATOR,
  OTHER_MECHANIC,
  PASSWORD,
  signInThroughPage,
  type Flow,
} from '../flow';
import { expectFocusOn, tabTo, typeHere } from '../keyboard';
import { look } from '../look';
import { bandedPng } from '../../fake-service/state/jobSideRecords';
import { noErrors, openJob } from './jobPage';

async function openDesk(page: Page): Promise<void> {
  await signInThroughPage(page, ADMIN);
  await page.getByRole('heading', { name: 'Dispatch desk', level: 1 }).waitFor();
  await page.getByRole('heading', { name: 'Open requests' }).waitFor();
}

export const KEYBOARD_ACT_FLOWS: Flow[] = [
  {
    name: 'the desk decides a restocking fee from the keyboard, and the decision takes the focus',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await openDesk(page);
      const returns = page.locator('.desk-panel', {
        has: page.getByRole('heading', { name: 'Parts returns to check' }),
      });
      const job = returns.getByRole('button', { name: 'N3141M' });
      await tabTo(page, job, 'the job with a fee to decide', { max: 200 });
      await page.keyboard.press('Enter');
      await expectFocusOn(page, page.getByRole('heading', { level: 1, name: /^N3141M/ }), 'the job opened');

      const fee = page.getByRole('textbox', { name: /^Fee that stands/ });
      await tabTo(page, fee, 'the fee that stands', { max: 120 });
      await page.keyboard.press('ControlOrMeta+A');
      await expectFocusOn(page, fee, 'the fee selected');
      await typeHere(page, '50');
      await expectFocusOn(page, fee, 'the fee typed');
      await page.keyboard.press('Tab');
      const decide = page.getByRole('button', { name: 'Decide' });
      await expectFocusOn(page, decide, 'Tab to Decide');
      await look(page, 'keyboard-restocking-decision');
      await page.keyboard.press('Enter');
      // The decision goes with its panel; its outcome line holds the focus and is read.
      await expectFocusOn(
        page,
        page.getByRole('status').getByText('Decided. $35 is refunded to the operator.', { exact: true }),
        'the fee decided',
      );
      await decide.waitFor({ state: 'detached' });
      await look(page, 'keyboard-restocking-decided');
      check(
        ctx.service.requests.some(
          (r) => r.method === 'POST' && r.path === '/api/v1/admin/jobs/job-matched/restocking',
        ),
        'the decision was not sent',
      );
      noErrors(errors, 'the desk');
      await page.close();
    },
  },
  {
    name: "the desk checks a mechanic's certificate from the roster by keyboard, keeping the focus on the row's button",
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await openDesk(page);
      const roster = page.locator('#mechanics');
      await tabTo(page, roster.getByRole('tab', { selected: true }), 'the roster tabs', { max: 200 });
      await page.keyboard.press('End');
      await expectFocusOn(page, roster.getByRole('tab', { name: /^All/, selected: true }), 'End on the tabs');
      const search = roster.getByLabel('Look up a mechanic');
      await tabTo(page, search, 'the roster look-up');
      await typeHere(page, 'Torres');
      await expectFocusOn(page, search, 'the name typed');
      await page.keyboard.press('Enter');
      await roster.getByText('1 found').waitFor();
      await expectFocusOn(page, search, 'the roster looked up');

      const checkButton = roster.getByRole('button', { name: 'Check certificate: Mia Torres' });
      await tabTo(page, checkButton, 'Check certificate');
      await page.keyboard.press('Enter');
      await page
        .locator('.notice')
        .getByText('Certificate check run for Mia Torres.', { exact: true })
        .waitFor();
      await expectFocusOn(page, checkButton, 'the certificate checked');
      await look(page, 'keyboard-roster-certificate-checked');
      check(
        ctx.service.requests.some((r) => r.method === 'POST' && r.path.endsWith('/cert-check')),
        'the certificate check was not sent',
      );
      noErrors(errors, 'the desk');
      await page.close();
    },
  },
  {
    name: 'an operator adds a photo to the job from the keyboard through the file chooser',
    async run(ctx) {
      const { page, errors } = await openJob(ctx, ctx.context, OPERATOR, 'job-matched');
      // Listened for from the start, so that the chooser the key opens is caught.
      const chooser = page.waitForEvent('filechooser');
      await page.getByRole('heading', { name: 'Photos' }).waitFor();
      await page.locator('.photos > li').nth(1).waitFor();
      const add = page.getByRole('button', { name: 'Add a photo' });
      await tabTo(page, add, 'Add a photo', { max: 120 });
      await page.keyboard.press('Enter');
      await (
        await chooser
      ).setFiles({ name: 'cowling.png', mimeType: 'image/png', buffer: bandedPng(120, 90, [200, 90, 60]) });
      await page.locator('.photos > li').nth(2).waitFor();
      await page.getByRole('status').getByText('Photo added.', { exact: true }).waitFor();
      // The button stays where it was, and keeps the focus.
      await expectFocusOn(page, add, 'the photo added');
      await look(page, 'keyboard-photo-added');
      noErrors(errors, 'the operator');
      await page.close();
    },
  },
  {
    name: 'a mechanic with no job under way closes the account from the keyboard',
    async run(ctx) {
      // No first call of the seed waits on this mechanic, whose offer would take the focus.
      ctx.service.state.firstCalls = [];
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OTHER_MECHANIC);
      await page.getByRole('button', { name: 'Account', exact: true }).click();
      await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
      const row = page.getByRole('button', { name: /^Delete account/ });
      await tabTo(page, row, 'the Delete account row', { max: 120 });
      await page.keyboard.press('Enter');
      await expectFocusOn(
        page,
        page.getByRole('heading', { name: 'Delete account', level: 1 }),
        'the page opened',
      );

      const deleteAccount = page.getByRole('button', { name: 'Delete my account…' });
      await tabTo(page, deleteAccount, 'Delete my account…');
      await page.keyboard.press('Enter');
      const dialog = page.getByRole('dialog', { name: 'Delete account' });
      const password = dialog.getByLabel('Password');
      await expectFocusOn(page, password, 'the question opened');
      await typeHere(page, PASSWORD);
      await expectFocusOn(page, password, 'the password typed');
      await page.keyboard.press('Tab');
      await expectFocusOn(page, dialog.getByRole('button', { name: 'Delete my account' }), 'Tab to Delete');
      await page.keyboard.press('Enter');
      const closed = page
        .getByRole('status')
        .getByText(
          'Your account is closed. Records of your jobs are kept for tax, accounting and dispute purposes.',
          { exact: true },
        );
      await expectFocusOn(page, closed, 'the account closed');
      await look(page, 'keyboard-account-closed');
      await page.keyboard.press('Tab');
      await expectFocusOn(page, page.getByRole('button', { name: 'Done' }), 'Tab to Done');
      await page.keyboard.press('Enter');
      // The sign-in page opens on its e-mail field.
      await expectFocusOn(page, page.getByRole('textbox', { name: 'Email' }), 'the sign-in page');
      check(
        !ctx.service.state.accounts.some((a) => a.email === OTHER_MECHANIC),
        'the account is still on the service',
      );
      noErrors(errors, 'the mechanic');
      await page.close();
    },
  },
];
