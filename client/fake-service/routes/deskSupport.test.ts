import { describe, expect, it } from 'vitest';
import { PEOPLE_PAGE } from './deskPeople';
import { SEED_PASSWORD } from '../state/seed';
import {
  ADMIN,
  callService,
  DEVELOPER,
  MECHANIC,
  OPERATOR,
  OWNER,
  signInToService,
  TWO_STEP_OPERATOR,
} from '../testing/testCalls';
import { serviceForTests } from '../testing/testService';

let now = new Date('2026-12-16T16:00:00Z').getTime();
const service = serviceForTests({ now: () => new Date(now) });

const call = (token: string | undefined, method: string, path: string, body?: unknown) =>
  callService(service, method, `/api/v1${path}`, { token, body });
const signInWith = (email: string, password: string) =>
  call(undefined, 'POST', '/auth/session', { email, password, deviceLabel: 'test' });
const support = (token: string, action: string, email: string, reason = '') =>
  call(token, 'POST', '/admin/users/support', { action, email, reason });

describe('account support', () => {
  it('shows a locked sign-in counter, and clearing it lets the right password in at once', async () => {
    const admin = await signInToService(service, ADMIN);
    for (let i = 0; i < 5; i++) expect((await signInWith(OPERATOR, 'wrong')).status).toBe(401);
    expect((await signInWith(OPERATOR, SEED_PASSWORD)).status).toBe(429);
    now += 19_000;
    const found = (await call(admin, 'GET', `/admin/users?email=${encodeURIComponent(OPERATOR)}`)).body.data;
    expect(found.found).toBe(true);
    expect(found.lockouts).toEqual([expect.objectContaining({ attempts: 5, retryAfterSeconds: 41 })]);
    expect(found.findings[0]).toEqual(expect.objectContaining({ likelyCause: true }));
    expect(found.findings[0].summary).toMatch(/locked/);
    expect(found.securityEvents[0].type).toBe('sign_in_refused');

    const cleared = await support(admin, 'clear_lockout', OPERATOR);
    expect(cleared.status).toBe(200);
    expect((await signInWith(OPERATOR, SEED_PASSWORD)).status).toBe(200);
  });

  it('mails a reset link to the account only: the desk is never handed the link', async () => {
    const admin = await signInToService(service, ADMIN);
    const answer = await support(admin, 'reset', MECHANIC);
    expect(answer.body.data.link).toBeUndefined();
    expect(JSON.stringify(answer.body)).not.toMatch(/https?:|token/i);
    expect(service.store.passwordResets).toEqual([expect.objectContaining({ email: MECHANIC })]);
    const found = (await call(admin, 'GET', `/admin/users?email=${MECHANIC}`)).body.data;
    expect(found.outstandingResets).toBe(1);
  });

  it('signs every device out: the old session meets 401, a new sign-in works', async () => {
    const admin = await signInToService(service, ADMIN);
    const theirs = await signInToService(service, MECHANIC);
    expect((await support(admin, 'sign_out', MECHANIC)).status).toBe(200);
    expect((await call(theirs, 'GET', '/me')).status).toBe(401);
    expect((await signInWith(MECHANIC, SEED_PASSWORD)).status).toBe(200);
  });

  it('removes two-step sign-in only with a note of ten characters; the next sign-in asks no code', async () => {
    const admin = await signInToService(service, ADMIN);
    expect((await signInWith(TWO_STEP_OPERATOR, SEED_PASSWORD)).body.data.mfaRequired).toBe(true);
    expect((await support(admin, 'clear_two_step', TWO_STEP_OPERATOR, '  too short  ')).status).toBe(400);
    const removed = await support(admin, 'clear_two_step', TWO_STEP_OPERATOR, 'Called back on file');
    expect(removed.status).toBe(200);
    const next = await signInWith(TWO_STEP_OPERATOR, SEED_PASSWORD);
    expect(next.body.data.mfaRequired).toBeUndefined();
    expect(typeof next.body.data.token).toBe('string');
    expect((await support(admin, 'clear_two_step', TWO_STEP_OPERATOR, 'Called back on file')).status).toBe(
      409,
    );
  });

  it('suggests close addresses for one nobody uses', async () => {
    const admin = await signInToService(service, ADMIN);
    const answer = (await call(admin, 'GET', '/admin/users?email=mia.mechanik@quorvel.test')).body.data;
    expect(answer.found).toBe(false);
    expect(answer.suggestions).toEqual([{ email: MECHANIC, fullName: 'Mia Torres' }]);
  });
});

describe('people', () => {
  it('pages a search by cursor, newest first', async () => {
    const admin = await signInToService(service, ADMIN);
    const first = (await call(admin, 'GET', '/admin/people?q=quorvel')).body.data;
    expect(first.people).toHaveLength(PEOPLE_PAGE);
    const second = (await call(admin, 'GET', `/admin/people?q=quorvel&cursor=${first.next}`)).body.data;
    const ids = [...first.people, ...second.people].map((p: { id: string }) => p.id);
    expect(new Set(ids).size).toBe(ids.length);
    const joined = [...first.people, ...second.people].map((p: { joined: string }) => p.joined);
    expect(joined).toEqual([...joined].sort().reverse());
    const mia = (await call(admin, 'GET', '/admin/people?q=torres')).body.data;
    expect(mia).toEqual({ people: [expect.objectContaining({ id: 'u-mechanic' })], next: null });
  });

  it('keeps contact details locked until the code sent to their phone is read back', async () => {
    const admin = await signInToService(service, ADMIN);
    const owner = await signInToService(service, OWNER);
    expect((await call(admin, 'GET', '/admin/people/u-mechanic')).body.data.details).toBeNull();
    expect((await call(admin, 'POST', '/admin/people/u-mechanic/code', {})).status).toBe(200);
    const sent = service.store.support.phoneCodes.get('u-admin:u-mechanic')!.code;
    expect((await call(admin, 'POST', '/admin/people/u-mechanic/code', { code: '000000x' })).status).toBe(
      400,
    );
    expect((await call(admin, 'POST', '/admin/people/u-mechanic/code', { code: sent })).status).toBe(200);
    const open = (await call(admin, 'GET', '/admin/people/u-mechanic')).body.data;
    expect(open.details).toEqual(expect.objectContaining({ email: MECHANIC, twoStep: false }));
    // Opened for this desk user only, and only for a while.
    expect((await call(owner, 'GET', '/admin/people/u-mechanic')).body.data.details).toBeNull();
    now += 15 * 60_000;
    expect((await call(admin, 'GET', '/admin/people/u-mechanic')).body.data.details).toBeNull();
  });

  it('sends no code to someone without a phone in the app', async () => {
    const admin = await signInToService(service, ADMIN);
    const tess = (await call(admin, 'GET', '/admin/people/u-twostep')).body.data;
    expect(tess.canSendCode).toBe(false);
    expect((await call(admin, 'POST', '/admin/people/u-twostep/code', {})).status).toBe(409);
  });

  it('lets only the owner change a role, never a mechanic’s or their own', async () => {
    const admin = await signInToService(service, ADMIN);
    const owner = await signInToService(service, OWNER);
    expect((await call(admin, 'POST', '/admin/people/u-operator/access', { role: 'ADMIN' })).status).toBe(
      403,
    );
    expect((await call(owner, 'POST', '/admin/people/u-mechanic/access', { role: 'ADMIN' })).status).toBe(
      403,
    );
    expect((await call(owner, 'POST', '/admin/people/u-owner/access', { role: 'ADMIN' })).status).toBe(403);
    expect((await call(owner, 'POST', '/admin/people/u-operator/access', { role: 'ADMIN' })).status).toBe(
      200,
    );
    expect(service.store.accountById('u-operator')?.role).toBe('ADMIN');
  });
});

describe('monitored conversations', () => {
  it("lists a person's conversations, in which dispatch can write too", async () => {
    const admin = await signInToService(service, ADMIN);
    const written = await call(admin, 'POST', '/jobs/job-matched/messages', {
      body: 'Dispatch here: all good?',
    });
    expect(written.status).toBe(201);
    const chats = (await call(admin, 'GET', '/admin/conversations?userId=u-operator')).body.data;
    expect(chats).toEqual([
      expect.objectContaining({
        jobId: 'job-matched',
        mechanicName: 'Mia Torres',
        count: 2,
        last: { senderRole: 'ADMIN', senderName: 'Ada Brooks', body: 'Dispatch here: all good?' },
      }),
    ]);
    const developer = await signInToService(service, DEVELOPER);
    expect((await call(developer, 'POST', '/jobs/job-matched/messages', { body: 'Hi' })).status).toBe(403);
  });
});

describe('casework', () => {
  it('answers a question by e-mail, or saves it when the mail cannot go', async () => {
    const admin = await signInToService(service, ADMIN);
    const answer = (id: string) => call(admin, 'POST', `/admin/questions/${id}`, { answer: 'Yes, it is.' });
    expect((await answer('q-fee')).body.data).toEqual({ emailed: true });
    expect((await answer('q-visitor')).body.data).toEqual({ emailed: false });
    expect((await answer('q-visitor')).status).toBe(409);
    expect((await answer('q-nomail')).status).toBe(409);
    const listed = (await call(admin, 'GET', '/admin/questions')).body.data;
    expect(listed.open.map((q: { id: string }) => q.id)).toEqual(['q-nomail']);
    expect(listed.done[0]).toEqual(expect.objectContaining({ status: 'ANSWERED', answer: 'Yes, it is.' }));
  });

  it('closes a report only with a note, and counts it off the overview', async () => {
    const admin = await signInToService(service, ADMIN);
    const overviewCount = async () =>
      (await call(admin, 'GET', '/admin/overview')).body.data.counts.openReports;
    expect(await overviewCount()).toBe(3);
    const close = (note: string) =>
      call(admin, 'POST', '/admin/incidents/inc-seed-safety', { status: 'CLOSED', note });
    expect((await close('   ')).status).toBe(400);
    expect((await close('Grounded it; bracket replaced.')).status).toBe(200);
    expect(await overviewCount()).toBe(2);
    const reports = (await call(admin, 'GET', '/admin/incidents')).body.data;
    expect(reports.closed[0]).toEqual(
      expect.objectContaining({ id: 'inc-seed-safety', resolutionNote: 'Grounded it; bracket replaced.' }),
    );
    const gone = reports.open.find((r: { id: string }) => r.id === 'inc-seed-gone');
    expect(gone.reporter).toBeNull();
  });

  it('approves Elite: the request leaves and a change waits for its perk check', async () => {
    const admin = await signInToService(service, ADMIN);
    expect((await call(admin, 'POST', '/admin/levels/elite/u-mechanic', { approve: true })).status).toBe(200);
    const levels = (await call(admin, 'GET', '/admin/levels')).body.data;
    expect(levels.requests.map((r: { mechanicId: string }) => r.mechanicId)).toEqual(['u-mechanic-2']);
    expect(levels.changes[0]).toEqual(
      expect.objectContaining({ name: 'Mia Torres', from: 'PROVEN', to: 'ELITE', perksOk: null }),
    );
    const recheck = await call(admin, 'POST', '/admin/levels/changes/lc-max-proven', { action: 'recheck' });
    expect(recheck.body.data).toEqual({ check: { ok: false } });
  });
});
