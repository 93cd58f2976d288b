// Browser flows of the end of a job's road against the fake service, the operator and the
// mechanic each in a browser context of their own: a close-out with a price change waiting, the
// operator's answer, the card payment page and the invoice, the rating and a correction of the
// summary; and a cancellation with parts bought, settled both ways.
import type { BrowserContext, Page } from 'playwright-core';
import { check, MECHANIC, OPERATOR, type Flow, type FlowContext, newDevice } from '../flow';
import { expectFocusOn } from '../keyboard';
import { look } from '../look';
import { noErrors, openJob, statusPill } from './jobPage';

const ASKED_MORE_JOB = 'job-asked-more';
const PARTS_JOB = 'job-parts-kapa';
/** A second browser context on the same browser: another device with its own storage. */
export async function otherDevice(ctx: FlowContext): Promise<BrowserContext> {
  const browser = ctx.context.browser();
  check(browser, 'the flow context has no browser to open another device on');
  return newDevice(browser);
}

/**
 * Finishes the provider's page that the client opened as a window of its own: presses one of its
 * two buttons, waits for its answer and closes it, as the user does before going back.
 */
export async function finishProviderPage(
  popup: Promise<Page>,
  button: string | RegExp,
  answer: string,
): Promise<void> {
  const page = await popup;
  await page.getByRole('button', { name: button }).click();
  await page.getByText(answer).waitFor();
  await page.close();
}

/** The window gets the focus back, as when the user returns from the payment page. */
export const focusBack = (page: Page) => page.evaluate(() => window.dispatchEvent(new Event('focus')));

/** Fills the close-out form with work, labour and parts, ticks the statement and files it. */
export async function closeOut(page: Page, work: string): Promise<void> {
  await page.getByRole('button', { name: 'File the completion summary' }).click();
  await page.getByLabel('Work performed', { exact: true }).fill(work);
  await page.getByLabel('Labour hours (optional)').fill('1.5');
  await page.getByLabel('Parts used (optional)').fill('1x exhaust gasket');
  await page.getByLabel('Labour', { exact: true }).fill('142.50');
  await page.getByLabel('Parts', { exact: true }).fill('38');
}

export const JOB_MONEY_FLOWS: Flow[] = [
  {
    name: 'a close-out with a price change waiting: the operator answers, pays on the card page, sees the invoice and rates; the mechanic corrects the summary',
    async run(ctx) {
      const operator = await openJob(ctx, ctx.context, OPERATOR, ASKED_MORE_JOB);
      const device = await otherDevice(ctx);
      try {
        const mechanic = await openJob(ctx, device, MECHANIC, ASKED_MORE_JOB);
        await operator.page.getByText('Your mechanic asked for more').waitFor();
        await look(operator.page, 'job-operator-price-change');

        await closeOut(
          mechanic.page,
          'Replaced the cracked exhaust gasket and checked the muffler for leaks.',
        );
        await mechanic.page.getByRole('button', { name: 'Add a directive' }).click();
        await mechanic.page.getByLabel('AD number').fill('2024-13-05');
        await mechanic.page.getByLabel('What it concerns').fill('Muffler inspection');
        await look(mechanic.page, 'close-out');
        await mechanic.page.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await mechanic.page.getByRole('button', { name: 'Close out job' }).click();
        await statusPill(mechanic.page, 'Complete').waitFor();

        // Paying waits for the answer to the price change, then opens the card page.
        await focusBack(operator.page);
        await statusPill(operator.page, 'Complete').waitFor();
        check(
          (await operator.page.getByRole('button', { name: /^Pay / }).count()) === 0,
          'the pay button shows while the price change waits',
        );
        await operator.page.getByRole('button', { name: 'Approve $100 more' }).click();
        await operator.page.getByText('Approved. The price is now $550.').waitFor();
        const popup = operator.page.context().waitForEvent('page');
        popup.catch(() => undefined); // a failure before the page opens is reported by its own step
        // The charge is the new price with the service fee of the aircraft's class from the pricing
        // record; the card page and the invoice must name the same amount.
        const payButton = operator.page.getByRole('button', { name: /^Pay \$[\d,.]+ by card$/ });
        const charge = /\$[\d,.]+/.exec((await payButton.textContent()) ?? '')?.[0] ?? '';
        check(charge !== '' && charge !== '$550', `the charge ${charge} leaves out the service fee`);
        await payButton.click();
        await operator.page
          .getByText('Opened the secure card payment. This page updates when you come back.')
          .waitFor();
        await finishProviderPage(popup, `Pay ${charge}`, 'Paid. Your receipt is the invoice on the job.');
        await focusBack(operator.page);
        const invoice = operator.page.locator('details.invoice');
        await invoice.locator('summary').click();
        await invoice.getByText('Total charged').waitFor();
        await invoice.getByText(charge).last().waitFor();
        await look(operator.page, 'job-operator-paid');

        await operator.page.getByRole('radio', { name: '5 stars' }).click();
        await operator.page
          .getByPlaceholder('What should the next operator know? (optional)')
          .fill('Found it fast.');
        await operator.page.getByRole('button', { name: 'Leave rating' }).click();
        await operator.page.getByText("Thanks. Your rating is on the mechanic's profile.").waitFor();
        await operator.page.getByRole('button', { name: 'Leave rating' }).waitFor({ state: 'detached' });

        // The mechanic corrects the summary; both show, the older faded.
        await mechanic.page.getByRole('button', { name: 'Show the summary' }).click();
        await mechanic.page
          .getByRole('button', { name: 'Something wrong with this summary? Sign a correction' })
          .click();
        await mechanic.page
          .getByLabel('What are you correcting?')
          .fill('Parts cost left out the gasket sealant');
        await mechanic.page.getByLabel('Parts', { exact: true }).fill('46.20');
        await mechanic.page.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await look(mechanic.page, 'correction');
        await mechanic.page.getByRole('button', { name: 'Sign the correction' }).click();
        await mechanic.page.getByRole('button', { name: 'Show the summary' }).click();
        await mechanic.page.getByText('Correction: Parts cost left out the gasket sealant').waitFor();
        await mechanic.page.getByText('Superseded by a correction.').waitFor();
        await look(mechanic.page, 'job-summaries');

        await operator.page.getByRole('button', { name: 'Show the summary' }).click();
        await operator.page.getByText('Correction: Parts cost left out the gasket sealant').waitFor();
        check(
          (await operator.page.getByRole('button', { name: /Sign a correction/ }).count()) === 0,
          'the operator is offered a correction',
        );
        noErrors(mechanic.errors, 'the mechanic');
      } finally {
        await device.close();
      }
      noErrors(operator.errors, 'the operator');
      await operator.page.close();
    },
  },
  {
    name: 'a job with parts bought is cancelled at the quoted fee; the operator has them returned and the mechanic confirms with a restocking fee',
    async run(ctx) {
      const operator = await openJob(ctx, ctx.context, OPERATOR, PARTS_JOB);
      // From the keyboard: the terms open in the dialog on "Keep the job"; Escape keeps the job and
      // gives the focus back; the second time the cancel goes through and its outcome has the focus.
      const page = operator.page;
      const cancelJob = page.getByRole('button', { name: 'Cancel this job…' });
      const terms = page.getByRole('dialog', { name: 'Cancel this job' });
      await cancelJob.focus();
      await page.keyboard.press('Enter');
      await terms.getByText(/cancelling now costs a \$50 fee for their time/).waitFor();
      await expectFocusOn(page, terms.getByRole('button', { name: 'Keep the job' }), 'the terms opened');
      await look(page, 'job-operator-cancel-terms');
      await page.keyboard.press('Escape');
      await terms.waitFor({ state: 'detached' });
      await expectFocusOn(page, cancelJob, 'the terms closed with Escape');
      await page.keyboard.press('Enter');
      await expectFocusOn(page, terms.getByRole('button', { name: 'Keep the job' }), 'the terms again');
      await page.keyboard.press('Shift+Tab');
      await expectFocusOn(page, terms.getByRole('button', { name: 'Yes, cancel it' }), 'Shift+Tab');
      await page.keyboard.press('Enter');
      await expectFocusOn(page, page.getByText('Cancelled. A $50 cancellation fee applies.'), 'cancelled');
      await statusPill(operator.page, 'Cancelled').waitFor();
      const parts = operator.page.getByRole('region', { name: 'The parts' });
      await parts.getByText(/\$240 of parts were already paid to the mechanic/).waitFor();
      await look(operator.page, 'job-operator-parts');
      await parts.getByRole('button', { name: 'Return them for a refund' }).click();
      await operator.page
        .getByText('The mechanic is returning the parts. The refund goes through once they confirm.')
        .waitFor();

      const device = await otherDevice(ctx);
      try {
        const mechanic = await openJob(ctx, device, MECHANIC, PARTS_JOB);
        const form = mechanic.page.getByRole('form', { name: 'Return the parts' });
        await form.getByLabel('Restocking fee ($)').fill('70');
        await look(mechanic.page, 'job-mechanic-parts-return');
        await form.getByRole('button', { name: 'Parts returned' }).click();
        await mechanic.page
          .getByText(
            "Confirmed. $130 went back to the operator's card. Dispatch will check the restocking fee, so keep the supplier's receipt.",
          )
          .waitFor();
        await mechanic.page
          .getByText(/The parts were returned and the operator refunded, less a \$70 restocking fee/)
          .waitFor();
        noErrors(mechanic.errors, 'the mechanic');
      } finally {
        await device.close();
      }
      await focusBack(operator.page);
      await operator.page.getByText(/Dispatch is checking that fee/).waitFor();
      noErrors(operator.errors, 'the operator');
      await operator.page.close();
    },
  },
  {
    name: 'a job with parts bought is cancelled and the operator keeps the parts; the mechanic sees the decision',
    async run(ctx) {
      const operator = await openJob(ctx, ctx.context, OPERATOR, PARTS_JOB);
      await operator.page.getByRole('button', { name: 'Cancel this job…' }).click();
      await operator.page.getByRole('button', { name: 'Yes, cancel it' }).click();
      await operator.page.getByRole('button', { name: 'Keep the parts' }).click();
      await operator.page
        .getByText('The operator is keeping the parts ($240): the mechanic hands them over.')
        .waitFor();
      const device = await otherDevice(ctx);
      try {
        const mechanic = await openJob(ctx, device, MECHANIC, PARTS_JOB);
        await mechanic.page
          .getByText('The operator is keeping the parts ($240): the mechanic hands them over.')
          .waitFor();
        check(
          (await mechanic.page.getByRole('button', { name: 'Parts returned' }).count()) === 0,
          'the mechanic is asked to return kept parts',
        );
        noErrors(mechanic.errors, 'the mechanic');
      } finally {
        await device.close();
      }
      noErrors(operator.errors, 'the operator');
      await operator.page.close();
    },
  },
];
