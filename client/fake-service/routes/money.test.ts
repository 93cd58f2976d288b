// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { saveCardFromProviderPage } from '../state/moneyState';
import { LEDGER_LIMIT } from '../state/moneyViews';
import { closedJobsOfMechanic, mechanicNetCents } from '../state/closedJobs';
import { startFakeService, type FakeService } from '../http/server';
import { callService, MECHANIC, OPERATOR, signInToService } from '../testing/testCalls';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const API = '/api/v1';
/** A page of the provider's that the stand-in serves itself (http/providerPages.ts). */
const PROVIDER_PAGE = /^http:\/\/127\.0\.0\.1:\d+\/provider\/[0-9a-f-]{36}$/;

let service: FakeService;

beforeAll(async () => {
  service = await startFakeService({ port: 0, now: () => NOW });
});
afterAll(() => service.stop());
beforeEach(() => service.reset());

async function as(email: string) {
  const token = await signInToService(service, email);
  return (method: string, path: string) => callService(service, method, API + path, { token });
}

describe('cards', () => {
  it('lists usable and expired cards, moves the default and removes cards', async () => {
    const call = await as(OPERATOR);
    const listed = await call('GET', '/me/cards');
    expect(listed.body.data).toMatchObject({
      enabled: true,
      cards: [{ last4: '4242', isDefault: true }, {}, {}],
    });
    expect((await callService(service, 'GET', `${API}/me/cards`)).status).toBe(401);
    expect(listed.body.data.cards.map((c: { id: string; expired: boolean }) => [c.id, c.expired])).toEqual([
      ['card_visa_4242', false],
      ['card_mc_5454', false],
      ['card_amex_0005', true],
    ]);
    const moved = await call('PUT', '/me/cards/card_mc_5454');
    expect(
      moved.body.data.cards
        .filter((c: { isDefault: boolean }) => c.isDefault)
        .map((c: { id: string }) => c.id),
    ).toEqual(['card_mc_5454']);
    expect((await call('PUT', '/me/cards/card_amex_0005')).status).toBe(409);
    const removed = await call('DELETE', '/me/cards/card_mc_5454');
    expect(removed.body.data.cards.find((c: { isDefault: boolean }) => c.isDefault).id).toBe(
      'card_visa_4242',
    );
    expect((await call('DELETE', '/me/cards/nope')).status).toBe(404);
  });

  it('saves a card from the provider page, the default only when no usable card is', async () => {
    const call = await as(OPERATOR);
    const account = service.store.accountByEmail(OPERATOR)!;
    const card = { brand: 'discover', last4: '1117', expMonth: 1, expYear: 2031 };
    saveCardFromProviderPage(account, { id: 'card_a', ...card }, NOW);
    await call('DELETE', '/me/cards/card_visa_4242');
    await call('DELETE', '/me/cards/card_mc_5454');
    await call('DELETE', '/me/cards/card_a');
    expect(account.cardOnFile).toBe(false);
    saveCardFromProviderPage(account, { id: 'card_b', ...card }, NOW);
    const cards = (await call('GET', '/me/cards')).body.data.cards;
    expect(cards.map((c: { id: string; isDefault: boolean }) => [c.id, c.isDefault])).toEqual([
      ['card_amex_0005', false],
      ['card_b', true],
    ]);
  });

  it("hands out the provider's page for a new card on the service's own origin, and refuses mechanics", async () => {
    const call = await as(OPERATOR);
    expect((await call('POST', '/me/cards')).body.data.url).toMatch(PROVIDER_PAGE);
    expect((await (await as(MECHANIC))('GET', '/me/cards')).status).toBe(403);
  });
});

describe("the mechanic's money", () => {
  it('gives the wallet, earnings figures and provider pages', async () => {
    const call = await as(MECHANIC);
    const wallet = (await call('GET', '/me/wallet')).body.data.wallet;
    expect(wallet.balanceCents).toBe(wallet.availableCents + wallet.pendingCents);
    const figures = (await call('GET', '/me/earnings')).body.data;
    expect(figures).toMatchObject({ jobs: 14, jobsWithAmount: 13, processing: '2.9% + 30¢' });
    expect(figures.netCents).toBe(figures.grossCents - figures.feeCents);
    for (const path of ['/me/payouts/dashboard', '/me/identity', '/me/payouts']) {
      const answer = await call('POST', path);
      if (answer.status === 200) expect(answer.body.data.url).toMatch(PROVIDER_PAGE);
    }
    // Mia's ID is verified already: no second check.
    expect((await call('POST', '/me/identity')).status).toBe(409);
  });

  it.each([
    // Mia is Proven: paid out on Tuesdays and Fridays; Eli is Certified: on Fridays.
    [MECHANIC, 'u-mechanic', 'twice a week, Tuesday and Friday', [2, 5]],
    ['eli.navarro@quorvel.test', 'u-mech-eli', 'weekly, every Friday', [5]],
  ])(
    "gives %s a wallet from their own jobs, paid out on their level's days",
    async (email, id, schedule, days) => {
      const call = await as(email);
      const wallet = (await call('GET', '/me/wallet')).body.data.wallet;
      const pricing = service.store.deskAdmin.pricing;
      const kept = closedJobsOfMechanic(service.store, id)
        .filter((job) => job.payment === 'PAID')
        .reduce((sum, job) => sum + (mechanicNetCents(pricing, job) ?? 0), 0);
      // Every share paid by card and kept is in the bank, ready, or still clearing.
      expect(wallet.paidOutCents + wallet.availableCents + wallet.pendingCents).toBe(kept);
      expect(wallet.paidOutCents).toBeGreaterThan(0);
      expect(wallet.schedule).toBe(schedule);
      const payouts = wallet.activity.filter((a: { amountCents: number }) => a.amountCents < 0);
      for (const payout of payouts) expect(days).toContain(new Date(payout.at).getUTCDay());
      if (wallet.nextPayout)
        expect(days).toContain(new Date(`${wallet.nextPayout.arrivesOn}T12:00:00Z`).getUTCDay());
    },
  );

  it("keeps Eli's paid-out figure within the $2,814.10 he has netted in all", async () => {
    const wallet = (await (await as('eli.navarro@quorvel.test'))('GET', '/me/wallet')).body.data.wallet;
    expect(wallet.paidOutCents).toBeLessThanOrEqual(281_410);
  });

  it('gives the rating summary with the ladder, and takes an Elite request only from one who qualifies', async () => {
    const call = await as(MECHANIC);
    const summary = (await call('GET', '/me/rating')).body.data;
    expect(summary).toMatchObject({ level: 'PROVEN', jobs: 14, next: { level: 'TOP_RATED', jobsToGo: 16 } });
    expect(summary.ladder).toHaveLength(4);
    expect((await call('POST', '/me/level/elite')).status).toBe(409);
    expect((await callService(service, 'GET', `${API}/ladder`)).body.data).toHaveLength(4);
  });
});

describe('ledgers and their CSV files', () => {
  it('adds up the earnings ledger over its lines, newest first', async () => {
    const ledger = (await (await as(MECHANIC))('GET', '/me/earnings/ledger')).body.data;
    expect(ledger.lines.map((l: { jobId: string }) => l.jobId)).toEqual([
      'job-e-1',
      'job-e-2',
      'job-e-3',
      'job-s-3',
      'job-e-4',
      'job-e-5',
      'job-e-6',
      ...[1, 2, 3, 4, 5, 6, 7].map((n) => `job-m-${n}`),
    ]);
    expect(ledger.totals).toMatchObject({
      jobs: 14,
      jobsWithAmount: 13,
      jobsSettledDirectly: 3,
      jobsRefunded: 1,
    });
    expect(ledger.byType.length).toBe(3);
    expect(ledger.truncated).toBe(false);
  });

  it('keeps only the most recent 500 jobs and says so', async () => {
    const call = await as(OPERATOR);
    const past = service.store.state.pastJobs;
    const template = past.find((job) => job.operatorId === 'u-operator')!;
    for (let i = 0; i < LEDGER_LIMIT; i++)
      past.push({
        ...template,
        jobId: `bulk-${i}`,
        closedAt: new Date(NOW.getTime() - (400 + i) * 86_400_000).toISOString(),
      });
    const ledger = (await call('GET', '/me/spend/ledger')).body.data;
    expect(ledger.lines).toHaveLength(LEDGER_LIMIT);
    expect(ledger.truncated).toBe(true);
    expect(ledger.lines[0].jobId).toBe('job-e-1');
  });

  it('makes the CSV whole, quoting what needs it, with a file name that climbs out of its folder for the operator', async () => {
    const earnings = (await (await as(MECHANIC))('GET', '/me/earnings/csv')).body.data;
    expect(earnings.filename).toBe('quorvel-earnings-2026-12-16.csv');
    expect(earnings.csv.split('\r\n')[0]).toBe('Date,Tail,Job type,Operator,Gross,Fee,Net,Held');
    expect(earnings.csv).toContain('"Front Range Flight School, LLC"');
    expect(earnings.csv).toContain('Café Aviation');
    expect(earnings.csv.endsWith('\r\n')).toBe(true);
    const spend = (await (await as(OPERATOR))('GET', '/me/spend/csv')).body.data;
    expect(spend.filename).toBe('../../.quorvel-spend-2026-12-16.csv');
    expect(spend.csv.split('\r\n')).toHaveLength(7);
  });

  it('serves each ledger only to its own kind of account', async () => {
    expect((await (await as(OPERATOR))('GET', '/me/earnings/ledger')).status).toBe(403);
    expect((await (await as(MECHANIC))('GET', '/me/spend/csv')).status).toBe(403);
    expect((await (await as(MECHANIC))('GET', '/me/spend')).status).toBe(403);
  });
});
