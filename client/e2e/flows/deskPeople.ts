// Browser flows of the desk's casework and people pages against the fake service: an admin marks
// a safety report as being looked at and closes it with a note, answers two questions (one saved
// without its e-mail) and approves an Elite request; then searches people, pages the search with
// "More" after changing the field, opens a person's details with the code sent to their phone,
// clears the lockout of an account that cannot sign in, which then signs in on another browser,
// and writes as dispatch in that person's conversation. Screenshots and the accessibility check
// come from the look kit.
import { chromium, type Page } from 'playwright-core';
import { callService } from '../../fake-service/testing/testCalls';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import {
  ADMIN,
  check,
  clientPage,
  OPERATOR,
  signInThroughPage,
  type Flow,
  type FlowContext,
  newDevice,
} from '../flow';
import { expectFocusOn } from '../keyboard';
import { look } from '../look';

async function openSection(ctx: FlowContext, tab: string): Promise<{ page: Page; errors: string[] }> {
  const opened = await clientPage(ctx);
  await opened.page.setViewportSize({ width: 1280, height: 900 });
  await signInThroughPage(opened.page, ADMIN);
  await opened.page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
  await goTo(opened.page, tab);
  return opened;
}

async function goTo(page: Page, tab: string): Promise<void> {
  await page.locator('.desk-nav').getByRole('button', { name: tab, exact: true }).click();
  await page.getByRole('heading', { name: tab, level: 1 }).waitFor();
}

const notice = (page: Page, text: string) => page.locator('.notice').getByText(text, { exact: true });

export const DESK_PEOPLE_FLOWS: Flow[] = [
  {
    name: 'an admin closes a safety report with a note, answers questions (one not e-mailed) and approves Elite',
    async run(ctx) {
      const { page, errors } = await openSection(ctx, 'Reports');
      await page.getByText('1 open safety report. Read it before anything else on this page.').waitFor();
      const safety = page.locator('.report-list > li', { hasText: 'alternator bracket' });
      await look(page, 'desk-reports');
      await safety.getByRole('button', { name: "I'm looking at this" }).click();
      await notice(page, 'N77KB: marked as being looked at.').waitFor();
      await safety.getByRole('button', { name: "I'm looking at this" }).waitFor({ state: 'detached' });
      await safety.getByLabel('Note on the N77KB report').fill('Grounded it; the bracket is being replaced.');
      await safety.getByRole('button', { name: 'Close' }).click();
      await notice(page, 'N77KB: report closed.').waitFor();
      await page
        .locator('.desk-list-row', { hasText: 'Grounded it; the bracket is being replaced.' })
        .waitFor();
      const closed = [...ctx.service.store.jobSides.values()]
        .flatMap((side) => side.incidents)
        .find((incident) => incident.id === 'inc-seed-safety');
      check(closed?.status === 'CLOSED', `the safety report is ${closed?.status}`);

      await goTo(page, 'Questions');
      const fee = page.locator('.report-list > li', { hasText: 'Is the service fee charged' });
      await fee
        .getByLabel('Answer to omar.operator@quorvel.test')
        .fill('No: cancelling before a match is free.');
      await fee.getByRole('button', { name: 'Send answer' }).click();
      await notice(page, 'Answer sent.').waitFor();
      const visitor = page.locator('.report-list > li', { hasText: 'Do you cover Alaska yet?' });
      await visitor.getByLabel(/^Answer to pat\.pilot@/).fill('Not yet; we will write when we do.');
      await visitor.getByRole('button', { name: 'Send answer' }).click();
      const saved = notice(page, 'Saved; the email could not be sent just now.');
      await saved.waitFor();
      check(
        (await saved.getAttribute('class')) === 'notice warn',
        'the unsent answer does not read as a warning',
      );
      await page.getByRole('heading', { name: 'Answered recently' }).waitFor();
      await look(page, 'desk-questions-unsent');

      await goTo(page, 'Levels');
      const mia = page.locator('.report-list > li', { hasText: 'Mia Torres' }).first();
      await mia.getByRole('button', { name: 'Approve Elite' }).click();
      await notice(page, 'Mia Torres is Elite. Their perks are being checked.').waitFor();
      await page.locator('.report-list > li', { hasText: 'Mia Torres: Proven to Elite' }).waitFor();
      await look(page, 'desk-levels');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'an admin pages a people search, opens details with a phone code, and clears a lockout so the account signs in elsewhere',
    async run(ctx) {
      const { page, errors } = await openSection(ctx, 'People');
      const list = page.locator('.people-list');
      await list.locator('.person-row').first().waitFor();
      await look(page, 'desk-people');

      const field = page.getByLabel('Name or email');
      await field.fill('quorvel');
      await page.getByRole('button', { name: 'Search', exact: true }).click();
      await page.waitForFunction(() => document.querySelectorAll('.person-row').length === 5);
      await field.fill('nobody at all');
      await page.getByRole('button', { name: 'More', exact: true }).click();
      await page.waitForFunction(() => document.querySelectorAll('.person-row').length === 10);
      const more = ctx.service.requests.filter((r) => r.path === '/api/v1/admin/people').at(-1);
      check(
        more?.query.q === 'quorvel' && more.query.cursor === '5',
        `"More" asked ${JSON.stringify(more?.query)}`,
      );

      await field.fill('omar');
      await page.getByRole('button', { name: 'Search', exact: true }).click();
      await list.getByRole('button', { name: /^Omar Haddad/ }).click();
      await page.getByRole('heading', { name: 'Omar Haddad' }).waitFor();
      await page.getByRole('button', { name: 'Send code to their phone' }).click();
      await notice(page, 'A code is on its way to their phone. It works for 10 minutes.').waitFor();
      const code = ctx.service.store.support.phoneCodes.get('u-admin:u-operator')?.code;
      check(code, 'no code reached the phone');
      await page.getByLabel('The code they read out').fill(code);
      await page.getByRole('button', { name: 'Open', exact: true }).click();
      await page.getByText(OPERATOR, { exact: true }).waitFor();
      await page.getByRole('switch', { name: 'Show their messages' }).check();
      await page.getByRole('button', { name: /N3141M/ }).waitFor();
      await look(page, 'desk-person-open');
      const stored = await page.evaluate(
        () => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }),
      );
      check(!stored.includes(OPERATOR), 'the contact details were kept on the device');
      await page.getByRole('button', { name: '‹ People' }).click();
      await list.getByRole('button', { name: /^Omar Haddad/ }).waitFor();
      check((await field.inputValue()) === 'omar', 'the list did not come back as it was');

      // The account's owner, on another browser, is locked out: five wrong passwords within a
      // minute (the lock lasts that minute, so it is set off only now).
      for (let i = 0; i < 5; i++) {
        await callService(ctx.service, 'POST', '/api/v1/auth/session', {
          body: { email: OPERATOR, password: 'not the password', deviceLabel: 'flow' },
        });
      }
      const elsewhere = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: CHROMIUM_FLAGS,
      });
      try {
        const theirs = await (await newDevice(elsewhere)).newPage();
        await theirs.goto(`${ctx.origin}/`);
        await signInThroughPage(theirs, OPERATOR);
        await theirs.getByText('Too many sign-in attempts. Wait a minute and try again.').waitFor();

        await page.getByLabel('Their email address').fill(OPERATOR);
        await page.getByRole('button', { name: 'Look up', exact: true }).click();
        await page.locator('.urgent-text', { hasText: 'min left' }).waitFor();
        // What was found is read out; the button keeps the focus.
        await page
          .getByRole('status')
          .getByText('Found Omar Haddad, omar.operator@quorvel.test.', { exact: true })
          .waitFor({ state: 'attached' });
        await look(page, 'desk-lookup-locked');
        // From the keyboard: the button keeps the focus, and its notice shows beneath it.
        const clear = page.getByRole('button', { name: 'Clear the lockout' });
        await clear.focus();
        await page.keyboard.press('Enter');
        await notice(page, 'The lockout is cleared. They can try again now.').waitFor();
        await expectFocusOn(page, clear, 'after clearing the lockout');
        await page.getByRole('heading', { name: 'Rate-limit counters' }).waitFor({ state: 'detached' });
        await look(page, 'desk-lookup-cleared');

        await theirs.getByRole('button', { name: 'Sign in' }).click();
        await theirs.getByRole('heading', { name: 'Your jobs' }).waitFor();
      } finally {
        await elsewhere.close();
      }

      // Their conversation opens in the job conversation, where dispatch writes too.
      await list.getByRole('button', { name: /^Omar Haddad/ }).click();
      await page.getByRole('switch', { name: 'Show their messages' }).check();
      await page.getByRole('button', { name: /N3141M/ }).click();
      await page.getByText('You are reading as dispatch.', { exact: false }).waitFor();
      await page
        .getByRole('textbox', { name: 'Write a message' })
        .fill('Dispatch here: is the hangar unlocked?');
      await page.getByRole('button', { name: 'Send', exact: true }).click();
      await page.getByText('Dispatch here: is the hangar unlocked?', { exact: true }).waitFor();
      await page.getByText('Waiting to send').waitFor({ state: 'detached' });
      const thread = ctx.service.state.jobs.find((job) => job.id === 'job-matched')?.messages ?? [];
      check(
        thread.at(-1)?.senderRole === 'ADMIN',
        `the last message is from ${thread.at(-1)?.senderRole ?? 'nobody'}`,
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
