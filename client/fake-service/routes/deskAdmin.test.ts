import { describe, expect, it } from 'vitest';
import { DEFAULT_PRICING, olderVersion } from '../state/deskAdminState';
import { sideOf } from '../state/jobSideRecords';
import { AUDIT_PAGE } from './deskAudit';
import { WINDOW_DAYS } from './deskBusiness';
import { ADMIN, callService, DEVELOPER, MECHANIC, OWNER, signInToService } from '../testing/testCalls';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T16:00:00Z');

const service = serviceForTests({ now: () => NOW });

const signIn = (email: string) => signInToService(service, email);
const call = (token: string, method: string, path: string, body?: unknown) =>
  callService(service, method, `/api/v1${path}`, { token, body });

describe('the audit trail', () => {
  it('pages newest first by the last entry shown, and narrows to one target', async () => {
    const token = await signIn(ADMIN);
    const first = (await call(token, 'GET', '/admin/audit')).body.data;
    expect(first.rows).toHaveLength(AUDIT_PAGE);
    expect(first.truncated).toBe(true);
    expect(first.next).toBe(first.rows.at(-1).id);
    const times = first.rows.map((r: { createdAt: string }) => Date.parse(r.createdAt));
    expect([...times].sort((a, b) => b - a)).toEqual(times);

    const older = (await call(token, 'GET', `/admin/audit?after=${first.next}`)).body.data;
    expect(older.rows[0].id).not.toBe(first.rows[0].id);
    expect(older).toMatchObject({ truncated: false, next: null });

    const one = (await call(token, 'GET', '/admin/audit?type=JOB&target=job-matched')).body.data;
    expect(one.rows.length).toBeGreaterThan(1);
    expect(one.rows.every((r: { targetId: string }) => r.targetId === 'job-matched')).toBe(true);

    expect((await call(token, 'GET', '/admin/audit?after=nope')).status).toBe(400);
  });

  it.each([
    ['a match', 'POST', '/admin/jobs/job-aog-kapa/match', { mechanicId: 'u-mechanic' }, 'Job matched'],
    [
      'a hold',
      'POST',
      '/admin/jobs/job-aog-kapa/hold',
      { freeze: true, reason: 'Parts dispute.' },
      'Hold placed',
    ],
    [
      'a suspension',
      'POST',
      '/admin/mechanics/u-mechanic/suspension',
      { suspend: true, reason: 'Logbook.' },
      'Mechanic suspended',
    ],
  ])('writes %s at the desk to the trail', async (_what, method, path, body, label) => {
    const token = await signIn(ADMIN);
    expect((await call(token, method, path, body)).status).toBe(200);
    const [top] = (await call(token, 'GET', '/admin/audit')).body.data.rows;
    expect(top).toMatchObject({ label, adminName: 'Ada Brooks' });
  });

  it('records the desk actions it serves, naming who took them', async () => {
    const token = await signIn(ADMIN);
    await call(token, 'POST', '/admin/invites', { name: 'Rita Vance', note: '' });
    const [top] = (await call(token, 'GET', '/admin/audit')).body.data.rows;
    expect(top).toMatchObject({ label: 'Mechanic invited', adminEmail: ADMIN, targetLabel: 'Rita Vance' });
  });
});

describe('the invites', () => {
  it('makes a link, lists it as sent, and renews it with a new link until the mechanic applies', async () => {
    const token = await signIn(ADMIN);
    const made = await call(token, 'POST', '/admin/invites', { name: '  Rita Vance ', note: 'Met at KBJC' });
    expect(made.body.data.name).toBe('Rita Vance');
    expect(made.body.data.message).toMatch(/https:\/\/\S+/);
    const list = (await call(token, 'GET', '/admin/invites')).body.data;
    const rita = list.invites[0];
    expect(rita).toMatchObject({
      name: 'Rita Vance',
      note: 'Met at KBJC',
      stage: 'sent',
      createdByName: 'Ada Brooks',
    });
    expect(rita).not.toHaveProperty('code');
    expect(list.counts.sent).toBe(2);
    expect(list.target).toBeGreaterThan(0);

    const renewed = await call(token, 'POST', `/admin/invites/${rita.id}`, {});
    expect(renewed.body.data.message).not.toBe(made.body.data.message);
    const applied = list.invites.find((i: { appliedAs: string }) => i.appliedAs);
    expect((await call(token, 'POST', `/admin/invites/${applied.id}`, {})).status).toBe(409);
  });

  it('refuses a blank name under its field', async () => {
    const token = await signIn(ADMIN);
    const answer = await call(token, 'POST', '/admin/invites', { name: '   ', note: '' });
    expect(answer.status).toBe(400);
    expect(answer.body.error.details).toEqual({ name: 'Required.' });
  });
});

describe('the business figures', () => {
  it.each([
    ['GET', '/admin/metrics'],
    ['GET', '/admin/money'],
    ['GET', '/admin/links'],
    ['GET', '/admin/pricing'],
    ['PUT', '/admin/pricing'],
  ])('refuse a dispatcher 403 at %s %s', async (method, path) => {
    const token = await signIn(ADMIN);
    const answer = await call(token, method, path, method === 'PUT' ? DEFAULT_PRICING : undefined);
    expect(answer.status).toBe(403);
    expect(answer.body.error).toMatchObject({
      code: 'forbidden',
      message: 'Only the owner sees the business figures.',
    });
  });

  it('count the last window from the one model, as the overview and the ledgers count it', async () => {
    const figures = (await call(await signIn(OWNER), 'GET', '/admin/metrics')).body.data;
    const overview = (await call(await signIn(ADMIN), 'GET', '/admin/overview')).body.data;
    expect(figures.windowDays).toBe(WINDOW_DAYS);
    const { liquidity, money, marketplace, quality } = figures.now;
    const since = NOW.getTime() - WINDOW_DAYS * 86_400_000;
    const inWindow = (at: string) => Date.parse(at) > since;
    const closed = service.state.pastJobs.filter((j) => inWindow(j.closedAt));
    const live = service.state.jobs.filter((j) => inWindow(j.postedAt));
    expect(liquidity.posted).toBe(closed.length + live.length);
    expect(liquidity.fillRatePct).toBe(Math.round((liquidity.accepted / liquidity.posted) * 100));
    // Open right now is the overview's open jobs.
    expect(liquidity.openNow).toBe(overview.counts.open);
    expect(quality.closedOutTotal).toBe(closed.length);
    expect(overview.revenue.summary.jobs).toBeGreaterThanOrEqual(quality.closedOutTotal);
    // Settled elsewhere: the recorded work of the jobs not paid by card here, or paid and refunded;
    // the work paid here is the rest, at the mechanic's price, so that the two figures compare.
    const unpaid = closed.filter((j) => j.payment !== 'PAID');
    expect(money.leakageCents).toBe(unpaid.reduce((sum, j) => sum + (j.priceCents ?? 0), 0));
    expect(money.recordedWorkCents).toBe(closed.reduce((sum, j) => sum + (j.priceCents ?? 0), 0));
    expect(money.paidWorkCents).toBe(money.recordedWorkCents - money.leakageCents);
    expect(money.gmvCents).toBeGreaterThan(money.paidWorkCents);
    // Operators who posted are operators with an account here.
    expect(marketplace.operatorsWhoPosted).toBeLessThanOrEqual(marketplace.operators);
    expect(marketplace.repeatOperators).toBeLessThanOrEqual(marketplace.operatorsWhoPosted);
  });
});

describe('the work paid through the platform', () => {
  it('counts the price without the service fee, even where the recorded work is more', async () => {
    const owner = await signIn(OWNER);
    const money = async () => (await call(owner, 'GET', '/admin/metrics')).body.data.now.money;
    const before = await money();
    // N240PT: $520 agreed, $553.60 charged; Mia records $700 of work and the saved card pays.
    const closed = await call(await signIn(MECHANIC), 'POST', '/jobs/job-parts-kapa/close-out', {
      workPerformed: 'Rewired the landing and nav lights.',
      workCompletedAt: '2026-12-16',
      confirmLogbookEntries: true,
      adCompliance: [],
      totalCost: '700',
    });
    expect(closed.status).toBe(204);
    const after = await money();
    expect(after.recordedWorkCents - before.recordedWorkCents).toBe(70_000);
    expect(after.paidWorkCents - before.paidWorkCents).toBe(52_000);
    expect(after.gmvCents - before.gmvCents).toBe(55_360);
  });
});

describe("the pilot's time to on site", () => {
  it("counts from matched to the mechanic at the aircraft, as the paid job's timeline has it", async () => {
    const pilot = async () => (await call(await signIn(OWNER), 'GET', '/admin/metrics')).body.data.pilot;
    const timed = (id: string, onSite: number | null) => {
      const job = service.state.jobs.find((j) => j.id === id)!;
      const at = (minutes: number) => new Date(Date.parse(job.postedAt) + minutes * 60_000).toISOString();
      sideOf(service.store, job).timeline = [
        { id: `${id}-m`, status: 'MATCHED', note: null, at: at(10) },
        { id: `${id}-e`, status: 'EN_ROUTE', note: null, at: at(15) },
        ...(onSite === null
          ? []
          : [{ id: `${id}-w`, status: 'IN_PROGRESS' as const, note: null, at: at(10 + onSite) }]),
      ];
    };
    // The paid-ahead N3141M, matched ten minutes after posting and on site 40 minutes later; N240PT
    // (paid at its close-out above, or not) still on the way.
    timed('job-matched', 40);
    timed('job-parts-kapa', null);
    expect(await pilot()).toMatchObject({ medianMinsToOnSite: 40 });
    // A paid job whose mechanic has not reached the aircraft has no time to count.
    timed('job-matched', null);
    expect(await pilot()).toMatchObject({ medianMinsToOnSite: null });
  });
});

describe('the business figures of one window', () => {
  /** The seeded people with no jobs at all: only the jobs a test adds. */
  const fresh = () => {
    service.state.jobs.splice(0);
    service.state.pastJobs.splice(0);
    return service;
  };
  const job = (s: typeof service, id: string, operatorId: string) =>
    s.state.pastJobs.push({
      jobId: id,
      closedAt: new Date(NOW.getTime() - 86_400_000).toISOString(),
      tail: 'N512QV',
      airport: 'KAPA',
      inspectionType: null,
      operatorId,
      operatorName: '',
      mechanicId: 'u-mechanic',
      mechanicName: 'Mia Torres',
      priceCents: 50_000,
      serviceFeePct: 12,
      promotionPct: 0,
      matchedFeePct: 0,
      partsCents: 20_000,
      payment: 'PAID',
      heldCents: 0,
      review: null,
    });

  it('count as repeat operators only those who posted twice, out of all who posted', async () => {
    const s = fresh();
    job(s, 'a-1', 'u-operator');
    job(s, 'a-2', 'u-operator');
    job(s, 'b-1', 'u-twostep');
    const token = await signInToService(s, OWNER);
    const { marketplace } = (await callService(s, 'GET', '/api/v1/admin/metrics', { token })).body.data.now;
    expect(marketplace).toMatchObject({ repeatOperators: 1, operatorsWhoPosted: 2, repeatRatePct: 50 });
  });

  it('count in the pilot only those with two paid jobs as repeat operators or mechanics', async () => {
    const s = fresh();
    job(s, 'a-1', 'u-operator');
    job(s, 'b-1', 'u-twostep');
    const token = await signInToService(s, OWNER);
    const pilot = async () =>
      (await callService(s, 'GET', '/api/v1/admin/metrics', { token })).body.data.pilot;
    // One paid job each: nobody has come back; Mia did both.
    expect(await pilot()).toMatchObject({ paidJobs: 2, repeatOperators: 0, repeatMechanics: 1 });
    job(s, 'a-2', 'u-operator');
    expect(await pilot()).toMatchObject({ paidJobs: 3, repeatOperators: 1, repeatMechanics: 1 });
  });

  it('leave a refunded payment out of GMV and revenue, and count its work as settled elsewhere', async () => {
    const s = fresh();
    job(s, 'a-1', 'u-operator');
    job(s, 'a-2', 'u-operator');
    s.state.pastJobs.at(-1)!.payment = 'REFUNDED';
    const token = await signInToService(s, OWNER);
    const { money, quality } = (await callService(s, 'GET', '/api/v1/admin/metrics', { token })).body.data
      .now;
    // $500 with $200 of parts at 12 %: $536 paid, $36 kept.
    expect(money).toMatchObject({
      gmvCents: 53_600,
      paidJobs: 1,
      platformFeeCents: 3_600,
      recordedWorkCents: 100_000,
      paidWorkCents: 50_000,
      leakageCents: 50_000,
    });
    expect(quality.refundedPct).toBe(50);
  });
});

describe('the pricing settings', () => {
  it('match a job not matched yet at the new rates, and leave a matched one at its own', async () => {
    const token = await signIn(OWNER);
    const feesOf = () => service.state.jobs.map((j) => [j.status, j.serviceFeePct] as const);
    const before = feesOf();
    const raised = Object.fromEntries(
      Object.entries(DEFAULT_PRICING).map(([key, value]) => [key, /FeePct$/.test(key) ? value + 1 : value]),
    );
    expect((await call(token, 'PUT', '/admin/pricing', raised)).status).toBe(200);
    expect(feesOf()).toEqual(before.map(([status, fee]) => [status, status === 'SUBMITTED' ? fee + 1 : fee]));
    expect(before.some(([status]) => status === 'SUBMITTED')).toBe(true);
    expect(before.some(([status]) => status !== 'SUBMITTED')).toBe(true);
  });

  it('start as the defaults and store a whole record, naming who changed it', async () => {
    const token = await signIn(OWNER);
    const first = (await call(token, 'GET', '/admin/pricing')).body.data;
    expect(first).toEqual(DEFAULT_PRICING);
    const saved = await call(token, 'PUT', '/admin/pricing', { ...first, jetFeePct: 16 });
    expect(saved.body.data).toMatchObject({
      jetFeePct: 16,
      updatedBy: 'Owen Price',
      updatedAt: NOW.toISOString(),
    });
    expect((await call(token, 'GET', '/admin/pricing')).body.data.jetFeePct).toBe(16);
  });

  it.each([
    [{ turbopropFeePct: 14 }, 'Service fee: turboprop from 15% to 14%.'],
    [
      { processingBps: 300, postingHoldFlatCents: 20_000 },
      'Card processing to the mechanic from 2.9% to 3%; Posting hold without a budget from $150 to $200.',
    ],
    [{ topRatedMinRatingTenths: 48 }, 'Top Rated: stars from 4.7★ to 4.8★.'],
    [{}, 'Saved without changes.'],
  ])('writes one audit entry naming each change %j from and to', async (change, summary) => {
    const token = await signIn(OWNER);
    await call(token, 'PUT', '/admin/pricing', { ...DEFAULT_PRICING, ...change });
    const [entry] = (await call(token, 'GET', '/admin/audit?type=PRICING&target=pricing')).body.data.rows;
    expect(entry).toMatchObject({ label: 'Pricing changed', summary, adminName: 'Owen Price' });
  });

  it.each([
    ['jetFeePct', 120, 'A percentage is at most 100.'],
    ['processingBps', 2.5, 'A whole number, 0 or more.'],
    ['provenMinRatingTenths', 51, 'At most 5 stars.'],
    ['topRatedMinJobs', 10, 'More jobs than the level below it.'],
    ['postingHoldFlatCents', -1, 'A whole number, 0 or more.'],
  ])('refuses %s of %s under its field and keeps what was stored', async (key, value, message) => {
    const token = await signIn(OWNER);
    const answer = await call(token, 'PUT', '/admin/pricing', { ...DEFAULT_PRICING, [key]: value });
    expect(answer.status).toBe(400);
    expect(answer.body.error.details).toEqual({ [key]: message });
    expect((await call(token, 'GET', '/admin/pricing')).body.data).toEqual(DEFAULT_PRICING);
  });
});

describe('the configuration and system status', () => {
  it('counts the lines, marks builds below the oldest allowed version and runs steps', async () => {
    const token = await signIn(ADMIN);
    const config = (await call(token, 'GET', '/admin/config')).body.data;
    expect(config.summary.total).toBe(config.lines.length);
    expect(config.summary.broken).toBe(2);
    expect(config.summary.onPurpose).toBe(1);
    expect(
      config.builds.filter((b: { stale: boolean }) => b.stale).map((b: { devices: number }) => b.devices),
    ).toEqual([3, 1]);
    const alert = (await call(token, 'POST', '/admin/config/alert', {})).body.data;
    expect(alert.ok).toBe(false);
    const drain = (await call(token, 'POST', '/admin/config/drain', {})).body.data;
    expect(drain).toEqual({ ok: true, message: 'Sent 2 queued emails.' });
    expect((await call(token, 'POST', '/admin/config/nothing', {})).status).toBe(404);
  });

  it('revives a message that gave up once', async () => {
    const token = await signIn(ADMIN);
    const [letter] = (await call(token, 'GET', '/admin/config')).body.data.deadLetters;
    expect((await call(token, 'POST', `/admin/outbox/${letter.id}/retry`, {})).body.data).toEqual({
      revived: true,
    });
    expect((await call(token, 'POST', `/admin/outbox/${letter.id}/retry`, {})).body.data).toEqual({
      revived: false,
    });
    expect((await call(token, 'GET', '/admin/config')).body.data.deadLetters).toEqual([]);
  });

  it('serves the system status to the developer and the desk, and no one else', async () => {
    for (const email of [DEVELOPER, ADMIN, OWNER]) {
      const status = (await call(await signIn(email), 'GET', '/admin/system')).body.data;
      expect(status.summary).not.toHaveProperty('onPurpose');
      // Counted as the page's cards show the lines, which say nothing of a line off on purpose.
      const shown = (states: string[]) =>
        status.lines.filter((line: { state: string }) => states.includes(line.state)).length;
      expect(status.summary).toEqual({
        total: status.lines.length,
        working: shown(['ok']),
        broken: shown(['down', 'degraded']),
        toDo: shown(['not_configured']),
      });
      expect(status.summary.toDo).toBe(2);
    }
    expect((await call(await signIn(MECHANIC), 'GET', '/admin/system')).status).toBe(403);
    expect((await call(await signIn(DEVELOPER), 'GET', '/admin/config')).status).toBe(403);
  });
});

describe('olderVersion', () => {
  it.each([
    ['0.2.9', '0.3.0', true],
    ['0.3.0', '0.3.0', false],
    ['0.10.0', '0.9.9', false],
    ['1', '1.0.1', true],
  ])('%s older than %s: %s', (version, than, older) => {
    expect(olderVersion(version, than)).toBe(older);
  });
});
