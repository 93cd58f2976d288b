// One paid job's money through every role: on the seeded N3141M, paid ahead, the mechanic asks for
// an hour and parts, the operator approves and is charged for it at once, and then cancels while
// the mechanic is on the way. The operator's job page and invoice, and the desk's job page, say
// the same amounts at each step, worked out by the one rule.
import type { Page } from 'playwright-core';
import { LIVE_POLL_MS } from '../../src/core/api/polling';
import {
  ADMIN,
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  type Flow,
  type FlowContext,
} from '../flow';
import { look } from '../look';
import { otherDevice } from './jobMoney';
import { noErrors, openJob, statusPill } from './jobPage';

const JOB = 'job-matched';
const TAIL = 'N3141M';
const WITHIN_ONE_POLL = { timeout: LIVE_POLL_MS + 2_500 };

/**
 * The desk's page of the job, opened from the parts returns it has to check; the first time the
 * dispatcher signs in, later pages of the browser are signed in already.
 */
async function deskJob(ctx: FlowContext, first: boolean): Promise<{ page: Page; errors: string[] }> {
  const opened = await clientPage(ctx);
  if (first) await signInThroughPage(opened.page, ADMIN);
  const returns = opened.page.locator('.desk-panel', {
    has: opened.page.getByRole('heading', { name: 'Parts returns to check' }),
  });
  await returns.getByRole('button', { name: TAIL }).click();
  await opened.page.getByRole('heading', { level: 1, name: new RegExp(`^${TAIL}`) }).waitFor();
  return opened;
}

/** Waits until the fact under this label (on the job page or the desk's) reads this amount. */
const factReads = (page: Page, label: string, text: string) =>
  page
    .locator(`xpath=//dt[normalize-space()="${label}"]/following-sibling::dd`)
    .filter({ hasText: text })
    .first()
    .waitFor(WITHIN_ONE_POLL);

/** The invoice unfolded, and its total. */
async function invoiceTotal(page: Page): Promise<string> {
  const invoice = page.locator('details.invoice');
  if ((await invoice.getAttribute('open')) === null) await invoice.locator('summary').click();
  const total = invoice.locator('.invoice-total dd');
  await total.waitFor();
  return ((await total.textContent()) ?? '').trim();
}

export const PAID_ASK_CANCELLED: Flow = {
  name: 'an ask approved on a paid job and a cancellation on the way: the operator, the mechanic and the desk read the same money',
  async run(ctx) {
    const device = await otherDevice(ctx);
    try {
      const operator = await openJob(ctx, ctx.context, OPERATOR, JOB);
      const mechanic = await openJob(ctx, device, MECHANIC, JOB);
      const o = operator.page;
      const m = mechanic.page;

      // Mia asks for 1 h at $125 and $50 of parts; Omar approves, and his card pays for it now.
      await m.getByRole('button', { name: 'Found more work? Ask for more' }).click();
      await m.getByRole('textbox', { name: 'Extra hours' }).fill('1');
      await m.getByRole('textbox', { name: 'Extra parts ($)' }).fill('50');
      await m.getByRole('textbox', { name: 'Your rate per hour ($)' }).fill('125');
      await m.getByRole('textbox', { name: 'What you found' }).fill('The alternator bracket is cracked.');
      await m.getByRole('button', { name: 'Send the request' }).click();
      await m.getByRole('group', { name: 'You asked for more' }).waitFor();
      await o.getByText('Your mechanic asked for more').waitFor(WITHIN_ONE_POLL);
      await o.getByText('The job is already paid, so approving charges your card for this now.').waitFor();
      await o.getByRole('button', { name: 'Approve $175 more' }).click();
      await o.getByText('Approved. The price is now $775.').waitFor();
      // $600 and $125 of labour at 12 % is $87 of fee; the $50 of parts carry none: $862.
      await factReads(o, 'You pay', '$862');
      check((await invoiceTotal(o)) === '$862', `the invoice totals ${await invoiceTotal(o)}`);
      await look(o, 'paid-ask-approved-invoice');
      // Mia keeps $775 less 2.9 % and 30¢.
      await factReads(m, 'You keep', '$752.22');

      const desk = await deskJob(ctx, true);
      await factReads(desk.page, 'Payment', 'Paid: $862');
      await factReads(desk.page, 'To the mechanic', '$752.22');
      await desk.page.close();

      // On the way, Omar cancels: the $50 fee for Mia's time is kept, the rest goes back.
      ctx.service.moveJob(JOB, 'EN_ROUTE');
      await statusPill(o, 'En route').waitFor(WITHIN_ONE_POLL);
      await o.getByRole('button', { name: 'Cancel this job…' }).click();
      const terms = o.getByRole('dialog', { name: 'Cancel this job' });
      await terms.getByText(/cancelling now costs a \$50 fee for their time/).waitFor();
      await terms.getByRole('button', { name: 'Yes, cancel it' }).click();
      await o.getByText('Cancelled. Your payment is being refunded, less the $50 fee.').waitFor();
      // The invoice says so at once, on the same page.
      await o.locator('details.invoice summary', { hasText: 'refunded' }).waitFor();
      check((await invoiceTotal(o)) === '$50', `the refunded invoice totals ${await invoiceTotal(o)}`);
      await look(o, 'paid-ask-cancelled-invoice');
      await statusPill(m, 'Cancelled').waitFor(WITHIN_ONE_POLL);

      const after = await deskJob(ctx, false);
      await factReads(after.page, 'Payment', 'Refunded');
      // $50 less $1.45 and 30¢ of card processing.
      await factReads(after.page, 'To the mechanic', '$48.25');
      noErrors(after.errors, 'the desk');
      noErrors(operator.errors, 'the operator');
      noErrors(mechanic.errors, 'the mechanic');
      await after.page.close();
    } finally {
      await device.close();
    }
  },
};
