// @vitest-environment node
// Who is told of a job: the mechanics in reach get a desktop alert when the job starts reaching
// them, and the desk's open requests count those alerts (and the answers) for that job.
import { describe, expect, it } from 'vitest';
import {
  ADMIN,
  callService,
  MECHANIC,
  OTHER_MECHANIC,
  signInToService,
  signInTwoStepOperator,
} from '../testing/testCalls';
import { JOB_FORM as FORM } from '../testing/jobForm';
import { serviceForTests } from '../testing/testService';
import { alertMechanics, notifiedCount } from './jobAlerts';
import { MemoryStore } from './store';

const NOW = new Date('2026-12-16T17:00:00.000Z');

const service = serviceForTests({ now: () => NOW });
const get = (token: string, path: string) => callService(service, 'GET', `/api/v1${path}`, { token });

/** The desk's open requests row's count of mechanics told of the job. */
async function notified(desk: string, id: string): Promise<number | undefined> {
  let row: { notified: number } | undefined;
  for (let cursor: string | null = ''; row === undefined && cursor !== null;) {
    const { queue }: { queue: { rows: { id: string; notified: number }[]; next: string | null } } = (
      await get(desk, cursor === '' ? '/admin/overview' : `/admin/overview?q=${cursor}`)
    ).body.data;
    row = queue.rows.find((r) => r.id === id);
    cursor = queue.next;
  }
  return row?.notified;
}

const ANSWER = { etaMinutes: 45, hourlyRateCents: 12_500, hoursTenths: 20, callOutCents: 0, partsCents: 0 };

describe('alerts of a new job and the desk’s count of them', () => {
  it('alerts the mechanics in reach once the hold is placed, and the desk counts them', async () => {
    const operator = await signInTwoStepOperator(service);
    const { id, cardHoldUrl } = (
      await callService(service, 'POST', '/api/v1/jobs', { token: operator, body: FORM })
    ).body.data;
    const [mia, max, desk] = await Promise.all(
      [MECHANIC, OTHER_MECHANIC, ADMIN].map((email) => signInToService(service, email)),
    );
    const told = async () => {
      const alerts = async (token: string) =>
        (await get(token, '/me/alerts')).body.data.alerts.filter(
          (a: { tail: string; airport: string }) => a.tail === 'N512QV' && a.airport === 'KBJC',
        ).length;
      return { mia: await alerts(mia), max: await alerts(max), notified: await notified(desk, id) };
    };
    // Waiting on its hold, the job reaches nobody.
    expect(await told()).toEqual({ mia: 0, max: 0, notified: 0 });

    await fetch(cardHoldUrl, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'outcome=complete',
    });
    expect(await told()).toEqual({ mia: 1, max: 1, notified: 11 });
  });

  it('counts the mechanics who answered beside those alerted, each once', async () => {
    const [mia, max, desk] = await Promise.all(
      [MECHANIC, OTHER_MECHANIC, ADMIN].map((email) => signInToService(service, email)),
    );
    // Mia was alerted of the Broomfield job before these records begin.
    expect(await notified(desk, 'job-24h-kbjc')).toBe(1);
    for (const token of [max, mia])
      await callService(service, 'PUT', '/api/v1/jobs/job-24h-kbjc/responses', { token, body: ANSWER });
    expect(await notified(desk, 'job-24h-kbjc')).toBe(2);
  });
});

describe('alerting the mechanics in reach, on the model', () => {
  it('alerts each mechanic once however often it is asked, and starts over on a reset', () => {
    const store = new MemoryStore('demo', () => NOW);
    const [job] = store.state.jobs;
    const count = () => store.state.alerts.filter((a) => a.jobId === job!.id).length;
    const before = notifiedCount(store, job!);
    alertMechanics(store, job!);
    const once = count();
    expect(once).toBeGreaterThan(0);
    // An alert written beside the list's own (a test control, a first call) is counted too.
    store.state.alerts.push({ ...store.state.alerts.at(-1)!, jobId: job!.id, userId: 'u-someone' });
    alertMechanics(store, job!);
    alertMechanics(store, job!);
    expect(count()).toBe(once + 1);
    expect(notifiedCount(store, job!)).toBeGreaterThanOrEqual(before);
    expect(new Set(store.state.alerts.filter((a) => a.jobId === job!.id).map((a) => a.userId)).size).toBe(
      once + 1,
    );

    store.reset();
    const [fresh] = store.state.jobs;
    alertMechanics(store, fresh!);
    expect(store.state.alerts.filter((a) => a.jobId === fresh!.id).length).toBe(once);
  });
});
