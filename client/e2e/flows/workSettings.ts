// Browser flows of the mechanic's work settings, the activity tab and the aircraft page against the
// fake service: quiet hours and the working area set, with a save that fails only after a later
// one went through; the operator's aircraft with a directive past due, and the activity tab.
import type { Page } from 'playwright-core';
import { check, clientPage, MECHANIC, OPERATOR, signInThroughPage, type Flow } from '../flow';
import { look } from '../look';

async function openSettingsRow(page: Page, row: string, title = row): Promise<void> {
  await page.getByRole('button', { name: 'Account', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await page.getByRole('button', { name: new RegExp(`^${row}`) }).click();
  await page.getByRole('heading', { name: title, level: 1 }).waitFor();
}

/** Lets the page run what an answer that has just arrived sets off, before the test looks. */
const settle = (page: Page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

export const WORK_SETTINGS_FLOWS: Flow[] = [
  {
    name: 'a mechanic sets quiet hours, keeps a later change when an earlier save fails after it, and sets the working area',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await openSettingsRow(page, 'Job alerts');
      const email = page.getByLabel('Also email me about new jobs');
      await email.waitFor();
      await page.getByLabel('Quiet hours').check();
      await page.getByLabel('From').waitFor();
      check(
        (await page.getByLabel('From').locator('option:checked').textContent()) === '10:00 PM',
        'quiet hours did not start at 10:00 PM',
      );
      await look(page, 'work-job-alerts');

      // The e-mail change is held back and fails only after the change of "Until" went through.
      ctx.service.failWith({
        method: 'PUT',
        path: '/me/notifications',
        status: 503,
        times: 1,
        afterNext: true,
      });
      const failed = page.waitForResponse((r) => r.url().endsWith('/me/notifications') && r.status() === 503);
      await email.uncheck();
      await page.getByLabel('Until').selectOption({ label: '7:00 AM' });
      await (await failed).finished();
      await settle(page);
      check(!(await email.isChecked()), 'the failed earlier save ticked the e-mail box again');
      const until = await page.getByLabel('Until').locator('option:checked').textContent();
      check(until === '7:00 AM', `"Until" reads ${until} after the earlier save failed`);
      check((await page.getByRole('alert').count()) === 0, 'a superseded failure was reported');
      const stored = await fetch(`${ctx.service.apiBaseUrl}/me/notifications`, {
        headers: { Authorization: `Bearer ${ctx.service.sessionFor(MECHANIC)}` },
      }).then((r) => r.json() as Promise<{ data: { notify: boolean; quietHours: { end: number } } }>);
      check(
        stored.data.notify === false && stored.data.quietHours.end === 7,
        `the service kept ${JSON.stringify(stored.data)}`,
      );

      await page.getByRole('button', { name: 'Settings' }).click();
      await page.getByRole('button', { name: /^Work you take/ }).click();
      await page.getByRole('heading', { name: 'Where you get jobs' }).waitFor();
      await page.getByLabel(/^Or name the airport/).fill('KBJC');
      await page.getByRole('button', { name: 'Get jobs around it' }).click();
      await page.getByText('Saved. You get jobs around KBJC.').waitFor();
      await page.getByRole('button', { name: 'Back to KAPA' }).waitFor();
      await page.getByLabel(/^How far you travel/).fill('120 miles');
      await page.getByRole('button', { name: 'Save distance' }).click();
      await page.getByText('Saved. You are told about jobs within 120 miles of KBJC.').waitFor();
      await look(page, 'work-working-area');

      await page.getByRole('button', { name: 'Settings' }).click();
      await page.getByText('Jobs around KBJC', { exact: false }).waitFor();
      await page.getByRole('button', { name: /^Liability insurance/ }).click();
      await page.getByText('None on file.').waitFor();
      await look(page, 'work-insurance');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: "an operator sees its aircraft's directives due, one past due, and its activity",
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
      await openSettingsRow(page, 'Aircraft', 'Your aircraft');
      const alert = page.getByRole('alert');
      await alert.waitFor();
      const said = (await alert.textContent()) ?? '';
      check(
        said.includes('1 recurring directive has passed the next-due date recorded here.'),
        `alert: ${said}`,
      );
      await page.getByText('AD 2023-05-12').waitFor();
      await look(page, 'aircraft');

      const overdue = page.locator('.msg.overdue');
      check((await overdue.count()) === 1, 'not exactly one directive is raised as overdue');
      await overdue.getByRole('button', { name: 'see the job' }).click();
      await page.getByRole('heading', { name: 'N3141M' }).first().waitFor();
      await page.getByRole('button', { name: 'Activity', exact: true }).click();
      await page.getByRole('heading', { name: 'Activity', level: 1 }).waitFor();
      await page.locator('.activity-card').first().waitFor();
      await look(page, 'activity');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
