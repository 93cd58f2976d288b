// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ADMIN, MECHANIC, OPERATOR } from '../testing/testCalls';
import { clientFor } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const JOB = 'job-matched';
/** About five and a half miles north of Centennial's aircraft. */
const FIX = { latitude: 39.65, longitude: -104.85, accuracyM: 10, at: NOW.toISOString() };
/** The arrival worked out from that fix: the miles at thirty miles an hour. */
const FROM_THE_FIX = '2026-12-16T17:11:01.586Z';
const IN_AN_HOUR = '2026-12-16T18:00:00.000Z';
const IN_HALF_AN_HOUR = '2026-12-16T17:30:00.000Z';

const service = serviceForTests({ now: () => NOW });

function sides() {
  const [mechanic, operator, desk] = [MECHANIC, OPERATOR, ADMIN].map((email) => clientFor(service, email));
  /** The arrival every side reads, and the position's own, as each side's answer carries them. */
  const read = async () => {
    const [m, o, d] = await Promise.all([
      mechanic.refreshJob(JOB),
      operator.refreshJob(JOB),
      desk.deskJob(JOB),
    ]);
    expect(m.data.etaAt).toBe(o.data.etaAt);
    expect(m.data.mechanicPosition?.etaAt).toBe(o.data.mechanicPosition?.etaAt);
    return { etaAt: o.data.etaAt, live: o.data.mechanicPosition?.etaAt ?? null, desk: d.etaAt };
  };
  return { mechanic, desk, read };
}

describe("a job's one arrival time", () => {
  it('a time told on the way wins over every later fix until cleared, for the operator and the desk', async () => {
    const { mechanic, read } = sides();
    await mechanic.advanceJob(JOB, 'EN_ROUTE');
    await mechanic.sharePosition(JOB, FIX);
    expect(await read()).toEqual({ etaAt: FROM_THE_FIX, live: FROM_THE_FIX, desk: FROM_THE_FIX });

    await mechanic.setEta(JOB, new Date(IN_AN_HOUR));
    expect(await read()).toEqual({ etaAt: IN_AN_HOUR, live: null, desk: IN_AN_HOUR });
    await mechanic.sharePosition(JOB, { ...FIX, latitude: 39.6 });
    expect(await read()).toEqual({ etaAt: IN_AN_HOUR, live: null, desk: IN_AN_HOUR });

    // Cleared, the last fix's arrival is the job's again.
    await mechanic.sharePosition(JOB, FIX);
    await mechanic.setEta(JOB, null);
    expect(await read()).toEqual({ etaAt: FROM_THE_FIX, live: FROM_THE_FIX, desk: FROM_THE_FIX });
  });

  it('a time told before the trip gives way to the first fix', async () => {
    const { mechanic, read } = sides();
    await mechanic.setEta(JOB, new Date(IN_AN_HOUR));
    expect(await read()).toEqual({ etaAt: IN_AN_HOUR, live: null, desk: IN_AN_HOUR });
    await mechanic.advanceJob(JOB, 'EN_ROUTE');
    expect(await read()).toEqual({ etaAt: IN_AN_HOUR, live: null, desk: IN_AN_HOUR });
    await mechanic.sharePosition(JOB, FIX);
    expect(await read()).toEqual({ etaAt: FROM_THE_FIX, live: FROM_THE_FIX, desk: FROM_THE_FIX });
  });

  it('drops a worked-out time when the sharing stops, which is no time the mechanic told', async () => {
    const { mechanic, read } = sides();
    await mechanic.advanceJob(JOB, 'EN_ROUTE');
    await mechanic.sharePosition(JOB, FIX);
    await mechanic.stopSharingPosition(JOB);
    expect(await read()).toEqual({ etaAt: null, live: null, desk: null });
  });

  it('keeps a time told on the way when the sharing stops', async () => {
    const { mechanic, read } = sides();
    await mechanic.advanceJob(JOB, 'EN_ROUTE');
    await mechanic.sharePosition(JOB, FIX);
    await mechanic.setEta(JOB, new Date(IN_AN_HOUR));
    await mechanic.stopSharingPosition(JOB);
    expect(await read()).toEqual({ etaAt: IN_AN_HOUR, live: null, desk: IN_AN_HOUR });
  });

  it('takes a time the desk sets as a told one, which every side reads', async () => {
    const { mechanic, desk, read } = sides();
    await mechanic.advanceJob(JOB, 'EN_ROUTE');
    await mechanic.sharePosition(JOB, FIX);
    await desk.setEta(JOB, IN_HALF_AN_HOUR);
    expect(await read()).toEqual({ etaAt: IN_HALF_AN_HOUR, live: null, desk: IN_HALF_AN_HOUR });
  });
});
