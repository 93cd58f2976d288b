// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { Job, JobPostFields } from '../../src/core/api/records/job';
import type { ProviderPage } from '../../src/core/api/records/money';
import { JOB_FORM } from '../testing/jobForm';
import { MECHANIC, OPERATOR, TWO_STEP_OPERATOR } from '../testing/testCalls';
import { clientFor, refusal } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

const FORM: JobPostFields = {
  ...JOB_FORM,
  tailNumber: 'N4321Q',
  airportCode: 'KAPA',
  aircraftMakeModel: 'Cessna 172S',
  issueDescription: 'Left mag drop of 300 rpm on the run-up.',
  urgency: 'WITHIN_24H',
  certifications: ['Airframe', 'Powerplant'],
  requiresIA: false,
  budget: '400',
  matchMode: 'FIRST',
  locationAddress: 'Signature hangar 4',
  contactName: 'Tess Ng',
  contactPhone: '3035550147',
  contactEmail: 'tess@example.com',
  operatorName: '',
};

type Outcome = 'complete' | 'abandon';

/** What the system's browser does with a page address: loads it, then presses one button. */
async function leavePage(url: string, outcome: Outcome): Promise<{ status: number; text: string }> {
  const shown = await fetch(url);
  const html = await shown.text();
  expect(shown.status).toBe(200);
  expect(shown.headers.get('content-type')).toMatch(/^text\/html/);
  const action = /<form method="post" action="([^"]+)">/.exec(html)?.[1];
  expect(action).toBe(new URL(url).pathname);
  expect(html).toContain(`name="outcome" value="${outcome}"`);
  const left = await fetch(new URL(action!, url), {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: `outcome=${outcome}`,
  });
  return { status: left.status, text: await left.text() };
}

const urlOf = (page: ProviderPage) => page.url;
const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;
const cardsOf = async (api: ApiClient) => (await api.cards()).cards;

/** A new post of an operator without a card; gives the job's id and its card-hold page. */
async function postWithoutCard(operator: ApiClient) {
  const posted = await operator.postJob(FORM);
  expect(posted.cardHoldUrl?.startsWith(`${service.origin}/provider/`)).toBe(true);
  return { id: posted.id, page: posted.cardHoldUrl! };
}

describe("the provider's pages on the stand-in", () => {
  it.each<[Outcome, boolean]>([
    ['complete', false],
    ['abandon', true],
  ])('card hold, %s: the job shows the hold only while it is needed', async (outcome, stillNeeded) => {
    const operator = clientFor(service, TWO_STEP_OPERATOR);
    const desk = clientFor(service, 'ada.admin@quorvel.test');
    const { id, page } = await postWithoutCard(operator);
    // The posting hold: 20% of the $400 budget.
    const needed = { needed: true, amountCents: 8_000, lastFailure: null };
    expect((await job(operator, id)).cardHold).toEqual(needed);
    expect((await job(desk, id)).cardHold).toEqual(needed);
    // Until the hold is placed the job reaches no mechanic.
    expect(await refusal(job(clientFor(service, MECHANIC), id))).toEqual([403, 'forbidden']);
    // The page places the hold the job asks for, not the price of the work.
    expect(await (await fetch(page)).text()).toContain('Quorvel holds $80 for N4321Q at KAPA');

    expect((await leavePage(page, outcome)).status).toBe(200);
    expect((await job(operator, id)).cardHold ?? null).toEqual(
      stillNeeded
        ? {
            ...needed,
            lastFailure:
              'The hold was not placed, so mechanics have not been told yet. Put the hold on your card to send it.',
          }
        : null,
    );
    expect(await cardsOf(operator)).toEqual(
      stillNeeded ? [] : [expect.objectContaining({ brand: 'visa', last4: '4242', isDefault: true })],
    );
    // The job's button asks again while the hold is needed, and says so once it is placed.
    const again = (await operator.holdCard(id)) as { url?: string; message?: string };
    if (stillNeeded) expect(again.url).not.toBe(page);
    else expect(again).toEqual({ message: 'Your card already has a hold for this job.' });
  });

  it.each<[Outcome, string]>([
    ['complete', 'PAID'],
    ['abandon', 'UNPAID'],
  ])('pay, %s: the job is %s for the operator and the mechanic', async (outcome, paymentStatus) => {
    const mechanic = clientFor(service, MECHANIC);
    const operator = clientFor(service, OPERATOR);
    await mechanic.closeOut('job-asked-more', {
      workPerformed: 'Replaced the exhaust gasket.',
      workCompletedAt: '2026-12-16',
      confirmLogbookEntries: true,
      adCompliance: [],
    });
    await operator.answerPriceChange('job-asked-more', 'pc-seeded', true);
    const { checkoutUrl } = (await operator.startPayment('job-asked-more')) as { checkoutUrl: string };
    expect((await leavePage(checkoutUrl, outcome)).text).toContain(
      outcome === 'complete' ? 'Paid.' : 'Nothing was charged.',
    );
    expect((await job(operator, 'job-asked-more')).paymentStatus).toBe(paymentStatus);
    expect((await job(mechanic, 'job-asked-more')).paymentStatus).toBe(paymentStatus);
    expect((await operator.invoice('job-asked-more')) !== null).toBe(outcome === 'complete');
  });

  it.each<[Outcome]>([['complete'], ['abandon']])('add a card, %s', async (outcome) => {
    const operator = clientFor(service, OPERATOR);
    const before = await cardsOf(operator);
    await leavePage(urlOf(await operator.addCard()), outcome);
    const after = await cardsOf(operator);
    expect(after.length).toBe(before.length + (outcome === 'complete' ? 1 : 0));
    // A saved default stays the default.
    expect(after.filter((c) => c.isDefault)).toEqual(before.filter((c) => c.isDefault));
  });

  it.each<[Outcome, string, string]>([
    ['complete', 'ready', 'VERIFIED'],
    ['abandon', 'incomplete', 'UNVERIFIED'],
  ])('payouts and ID check, %s: the mechanic reads %s and %s', async (outcome, payouts, id) => {
    const mechanic = service.store.accountByEmail(MECHANIC)!.mechanic!;
    mechanic.payouts = 'not_started';
    mechanic.idVerification = 'UNVERIFIED';
    const api = clientFor(service, MECHANIC);
    await leavePage(urlOf(await api.startPayoutSetup()), outcome);
    await leavePage(urlOf(await api.startIdCheck()), outcome);
    expect(await api.me()).toMatchObject({ mechanic: { payouts, idVerification: id } });
  });

  it('finishes a page once; an unknown page, another method or no choice changes nothing', async () => {
    const operator = clientFor(service, OPERATOR);
    const page = urlOf(await operator.addCard());
    const count = (await cardsOf(operator)).length;
    const post = (url: string, body: string) =>
      fetch(url, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        body,
      });
    expect((await post(page, 'outcome=maybe')).status).toBe(400);
    expect((await post(page, '')).status).toBe(400);
    expect((await fetch(page, { method: 'PUT' })).status).toBe(405);
    expect((await leavePage(page, 'complete')).status).toBe(200);
    expect((await post(page, 'outcome=complete')).status).toBe(410);
    expect((await fetch(page)).status).toBe(410);
    expect((await fetch(`${service.origin}/provider/00000000-0000-4000-8000-000000000000`)).status).toBe(404);
    expect((await fetch(`${service.origin}/provider/../api/v1/me`)).status).not.toBe(200);
    expect((await cardsOf(operator)).length).toBe(count + 1);
  });

  it('shows the mechanic their payouts on the dashboard page, with nothing to finish', async () => {
    const page = urlOf(await clientFor(service, MECHANIC).openStripeDashboard());
    const shown = await fetch(page);
    const html = await shown.text();
    expect(shown.status).toBe(200);
    expect(html).toMatch(/Balance \$[\d,.]+: \$[\d,.]+ ready/);
    expect(html).not.toContain('<form');
    expect((await fetch(page, { method: 'POST', body: 'outcome=complete' })).status).toBe(405);
  });
});
