import { describe, expect, it } from 'vitest';
import { ROUTES } from '../../src/core/api/apiRoutes';
import { QUEUE_PAGE, ROSTER_PAGE } from './deskOverview';
import { ADMIN, callService, DEVELOPER, MECHANIC, OPERATOR, signInToService } from '../testing/testCalls';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T16:00:00Z');

const service = serviceForTests({ now: () => NOW });

const signIn = (email: string) => signInToService(service, email);
const call = (token: string, method: string, path: string, body?: unknown) =>
  callService(service, method, `/api/v1${path}`, { token, body });

/** Every desk address the client knows, with its parameters filled in. */
const deskAddresses = Object.values(ROUTES)
  .filter((route) => route.path.startsWith('/admin/'))
  .map((route) => ({ method: route.method, path: route.path.replace(/\{\w+\}/g, 'x-1') }));

describe('the desk methods', () => {
  it.each([
    ['a mechanic', MECHANIC, []],
    ['an operator', OPERATOR, []],
    // The developer's home tab is the system status.
    ['a developer', DEVELOPER, ['GET /admin/system']],
  ])('refuse %s 403 at every desk address the client knows but its own', async (_who, email, served) => {
    const token = await signIn(email);
    for (const { method, path } of deskAddresses) {
      if (served.includes(`${method} ${path}`)) continue;
      const answer = await call(token, method, path, method === 'GET' ? undefined : {});
      expect(answer.status, `${method} ${path}`).toBe(403);
      expect(answer.body.error.code).toBe('forbidden');
    }
  });

  it('answer 401 without a session', async () => {
    expect((await callService(service, 'GET', '/api/v1/admin/overview')).status).toBe(401);
  });

  it('page the queue and the roster by cursor, and count every roster tab', async () => {
    const token = await signIn(ADMIN);
    const first = (await call(token, 'GET', '/admin/overview')).body.data;
    expect(first.queue.rows).toHaveLength(QUEUE_PAGE);
    expect(first.queue.total).toBeGreaterThan(QUEUE_PAGE);
    const second = (await call(token, 'GET', `/admin/overview?q=${first.queue.next}`)).body.data;
    expect(second.queue.rows.map((r: { id: string }) => r.id)).not.toContain(first.queue.rows[0].id);
    expect(first.roster.tab).toBe('verified');
    expect(first.roster.rows).toHaveLength(ROSTER_PAGE);
    expect(first.roster.counts.all).toBe(
      first.roster.counts.pending +
        first.roster.counts.verified +
        first.roster.counts.suspended +
        first.roster.counts.rejected,
    );
    const found = (await call(token, 'GET', '/admin/overview?tab=all&search=torres')).body.data.roster;
    expect(found.rows.map((r: { fullName: string }) => r.fullName)).toEqual(['Mia Torres']);
    const byNumber = (await call(token, 'GET', '/admin/overview?tab=all&search=402-1876')).body.data.roster;
    expect(byNumber.rows.map((r: { fullName: string }) => r.fullName)).toEqual(['Mia Torres']);
  });

  it('keep a suspended mechanic from taking work until the suspension is lifted', async () => {
    const admin = await signIn(ADMIN);
    const mia = await signIn(MECHANIC);
    const blank = await call(admin, 'POST', '/admin/mechanics/u-mechanic/suspension', {
      suspend: true,
      reason: '  ',
    });
    expect(blank.status).toBe(400);
    const suspended = await call(admin, 'POST', '/admin/mechanics/u-mechanic/suspension', {
      suspend: true,
      reason: 'Logbook entries unsigned.',
    });
    expect(suspended.status).toBe(200);
    const refused = await call(mia, 'POST', '/jobs/job-aog-kapa/acceptance');
    expect(refused.status).toBe(403);
    expect(refused.body.error.message).toBe(
      'Your account is suspended pending a review by dispatch. You cannot take jobs until it is lifted.',
    );
    await call(admin, 'POST', '/admin/mechanics/u-mechanic/suspension', { suspend: false, reason: '' });
    expect((await call(mia, 'POST', '/jobs/job-aog-kapa/acceptance')).status).toBe(200);
  });

  it('match a job to a mechanic, who then sees it as theirs; a frozen job cannot be matched', async () => {
    const admin = await signIn(ADMIN);
    await call(admin, 'POST', '/admin/jobs/job-aog-kapa/hold', {
      freeze: true,
      reason: 'Checking the logbook.',
    });
    expect(
      (await call(admin, 'POST', '/admin/jobs/job-aog-kapa/match', { mechanicId: 'u-mechanic' })).status,
    ).toBe(409);
    await call(admin, 'POST', '/admin/jobs/job-aog-kapa/hold', { freeze: false, reason: '' });
    const matched = await call(admin, 'POST', '/admin/jobs/job-aog-kapa/match', { mechanicId: 'u-mechanic' });
    expect(matched.body.data).toEqual({ mechanicName: 'Mia Torres' });
    const seen = await call(await signIn(MECHANIC), 'GET', '/jobs/job-aog-kapa');
    expect(seen.body.data).toMatchObject({ status: 'MATCHED', viewerRole: 'MECHANIC' });
    const desk = (await call(admin, 'GET', '/admin/jobs/job-aog-kapa')).body.data;
    expect(desk.match.candidates.find((c: { id: string }) => c.id === 'u-mechanic').assigned).toBe(true);
    expect(desk.match.candidates.find((c: { id: string }) => c.id === 'u-mech-gus').refusal).not.toBe('');
  });

  it('correct a status through the life cycle, with its note on the timeline, and refund a paid job it cancels', async () => {
    const admin = await signIn(ADMIN);
    const same = await call(admin, 'POST', '/admin/jobs/job-matched/status', { status: 'MATCHED', note: '' });
    expect(same.status).toBe(400);
    const enRoute = await call(admin, 'POST', '/admin/jobs/job-matched/status', {
      status: 'EN_ROUTE',
      note: 'Called the mechanic.',
    });
    expect(enRoute.body.data).toEqual({ unchanged: false, refund: null });
    expect(
      (await call(admin, 'POST', '/admin/jobs/job-matched/status', { status: 'EN_ROUTE', note: '' })).body
        .data,
    ).toEqual({ unchanged: true });
    const cancelled = await call(admin, 'POST', '/admin/jobs/job-matched/status', {
      status: 'CANCELLED',
      note: 'Request cancelled',
    });
    expect(cancelled.body.data.refund).toEqual({ status: 'refunded' });
    const job = (await call(admin, 'GET', '/admin/jobs/job-matched')).body.data;
    expect(job).toMatchObject({ status: 'CANCELLED', statusLocked: true, payment: { status: 'REFUNDED' } });
    expect(job.timeline.map((e: { note: string }) => e.note)).toContain('Called the mechanic.');
    const again = await call(admin, 'POST', '/admin/jobs/job-matched/status', {
      status: 'COMPLETE',
      note: '',
    });
    expect(again.status).toBe(409);
  });

  it('decide a restocking fee only within the fee the mechanic gave', async () => {
    const admin = await signIn(ADMIN);
    expect(
      (await call(admin, 'POST', '/admin/jobs/job-matched/restocking', { allowedCents: 9_000 })).status,
    ).toBe(400);
    expect(
      (await call(admin, 'POST', '/admin/jobs/job-matched/restocking', { allowedCents: 5_000 })).status,
    ).toBe(200);
    expect(
      (await call(admin, 'POST', '/admin/jobs/job-matched/restocking', { allowedCents: 0 })).status,
    ).toBe(409);
  });
});
