// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { serviceForTests } from '../testing/testService';
import {
  ADMIN,
  callService,
  MECHANIC,
  OPERATOR,
  OTHER_MECHANIC,
  signInToService,
} from '../testing/testCalls';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

async function as(email: string) {
  const token = await signInToService(service, email);
  return (method: string, path: string, body?: unknown) =>
    callService(service, method, `/api/v1${path}`, { token, body });
}

describe('job alert preferences', () => {
  it('keeps quiet hours in their zone and refuses hours that are not a window', async () => {
    const call = await as(MECHANIC);
    expect((await call('GET', '/me/notifications')).body.data).toMatchObject({
      notify: true,
      quietHours: null,
    });
    const quiet = { start: 22, end: 6, timeZone: 'America/Denver' };
    const saved = await call('PUT', '/me/notifications', { notify: false, quietHours: quiet });
    expect(saved.body.data).toMatchObject({ notify: false, quietHours: quiet });
    expect((await call('GET', '/me/notifications')).body.data.quietHours).toEqual(quiet);

    for (const bad of [
      { start: 22, end: 22, timeZone: 'America/Denver' },
      { start: 24, end: 6, timeZone: 'America/Denver' },
      { start: 22, end: 6, timeZone: 'Mars/Olympus' },
    ]) {
      const refused = await call('PUT', '/me/notifications', { notify: true, quietHours: bad });
      expect(refused.status).toBe(400);
      expect(refused.body.error.details.quietHours).toBeTruthy();
    }
    expect((await call('GET', '/me/notifications')).body.data.quietHours).toEqual(quiet);
  });

  it('holds a failure back until a later save to the same address has been answered', async () => {
    const call = await as(MECHANIC);
    service.failWith({ method: 'PUT', path: '/me/notifications', status: 503, times: 1, afterNext: true });
    const first = call('PUT', '/me/notifications', { notify: false, quietHours: null });
    const order: string[] = [];
    void first.then(() => order.push('first'));
    const second = await call('PUT', '/me/notifications', { notify: true, quietHours: null });
    order.push('second');
    expect(second.status).toBe(200);
    expect((await first).status).toBe(503);
    expect(order).toEqual(['second', 'first']);
    expect((await call('GET', '/me/notifications')).body.data.notify).toBe(true);
  });
});

describe('where a mechanic gets jobs', () => {
  it('moves the alert base to a known airport and back to the home base', async () => {
    const call = await as(MECHANIC);
    expect((await call('GET', '/me/working-from')).body.data).toMatchObject({
      workingFrom: null,
      homeBase: 'KAPA',
      alertsAround: 'KAPA',
    });
    const moved = await call('PUT', '/me/working-from', { airport: 'kfnl' });
    expect(moved.body.data).toMatchObject({ workingFrom: 'KFNL', alertsAround: 'KFNL' });
    expect((await call('GET', '/me')).body.data.mechanic.workingFromAirport).toBe('KFNL');
    expect(
      (await call('PUT', '/me/working-from', { airport: 'KZZZ' })).body.error.details.airport,
    ).toBeTruthy();
    const home = await call('PUT', '/me/working-from', { airport: null });
    expect(home.body.data).toMatchObject({ workingFrom: null, alertsAround: 'KAPA' });
  });

  it('lists known airports near a place, nearest first, and none far from all of them', async () => {
    const call = await as(MECHANIC);
    const near = await call('GET', '/me/working-from?near=39.6,-104.8');
    expect(near.body.data.nearest.map((a: { ident: string }) => a.ident)).toEqual(['KAPA', 'KDEN', 'KBJC']);
    expect((await call('GET', '/me/working-from?near=45.0,-120.0')).body.data.nearest).toEqual([]);
  });

  it('takes a travel distance as typed, and refuses one it cannot read', async () => {
    const call = await as(MECHANIC);
    expect((await call('PATCH', '/me', { serviceRadius: '150 miles' })).status).toBe(204);
    expect((await call('GET', '/me')).body.data.mechanic.serviceRadius).toBe(150);
    const refused = await call('PATCH', '/me', { serviceRadius: 'far' });
    expect(refused.body.error.details.serviceRadius).toBe(
      'Enter how far you travel in miles, such as 100mi.',
    );
  });

  it('puts a mechanic on and off duty, refusing anything but true or false, and an account with no mechanic record', async () => {
    const call = await as(MECHANIC);
    expect((await call('PUT', '/me/availability', { available: false })).status).toBe(200);
    expect((await call('GET', '/me')).body.data.mechanic.isAvailable).toBe(false);
    expect((await call('PUT', '/me/availability', { available: 'yes' })).status).toBe(400);
    const operator = await as(OPERATOR);
    expect((await operator('PUT', '/me/availability', { available: true })).status).toBe(404);
  });

  it('has nothing set up for an operator', async () => {
    const call = await as(OPERATOR);
    for (const path of ['/me/working-from', '/me/work', '/me/part-135', '/me/ratings'])
      expect((await call('GET', path)).status).toBe(404);
  });
});

describe('work choices, covered work and ratings', () => {
  it('saves the kinds and makes taken, with field errors for the rest', async () => {
    const call = await as(MECHANIC);
    const saved = await call('PUT', '/me/work', { classes: ['JET'], makes: ['Cessna'], avionicsOnly: true });
    expect(saved.body.data).toMatchObject({ classes: ['JET'], makes: ['Cessna'], avionicsOnly: true });
    expect(saved.body.data.summary).toBe('Jet; Cessna; avionics work only.');
    const refused = await call('PUT', '/me/work', {
      classes: ['BLIMP'],
      makes: ['x'.repeat(41)],
      avionicsOnly: false,
    });
    expect(Object.keys(refused.body.error.details).sort()).toEqual(['classes', 'makes']);
  });

  it('asks only the mechanics it has the question for about covered work', async () => {
    expect((await (await as(OTHER_MECHANIC))('GET', '/me/part-135')).status).toBe(404);
    const call = await as(MECHANIC);
    expect((await call('PUT', '/me/part-135', { inProgram: true })).body.data.inProgram).toBe(true);
  });

  it('waits on dispatch for a change of ratings, and refuses an IA without both ratings', async () => {
    const call = await as(OTHER_MECHANIC);
    const ia = await call('POST', '/me/ratings', { airframe: true, powerplant: false, ia: true, note: '' });
    expect(ia.status).toBe(400);
    const same = await call('POST', '/me/ratings', { airframe: true, powerplant: true, ia: false, note: '' });
    expect(same.body.error.message).toBe('That is what is on file already.');
    const asked = await call('POST', '/me/ratings', {
      airframe: true,
      powerplant: true,
      ia: true,
      note: 'May 2026',
    });
    expect(asked.body.data.asked).toEqual({ airframe: true, powerplant: true, ia: true, note: 'May 2026' });
    expect(asked.body.data.onFile).toMatchObject({ ia: false });
  });

  it.each([
    [MECHANIC, { airframe: true, powerplant: true, ia: true, iaValidUntil: '2027-03-31' }],
    [OTHER_MECHANIC, { airframe: true, powerplant: true, ia: false, iaValidUntil: null }],
  ])('shows %s what the operator and the desk see them hold', async (email, held) => {
    const firstName = email.split('@')[0]!.split('.')[0]!;
    const call = await as(email);
    const me = (await call('GET', '/me')).body.data.user;
    expect((await call('GET', '/me/ratings')).body.data.onFile).toEqual(held);
    const profile = (await (await as(OPERATOR))('GET', `/mechanics/${me.id}`)).body.data;
    expect(profile).toMatchObject({ ratings: 'Airframe, Powerplant', isIA: held.ia });
    const overview = (await (await as(ADMIN))('GET', `/admin/overview?tab=all&search=${firstName}`)).body
      .data;
    expect(overview.roster.rows).toEqual([expect.objectContaining({ id: me.id, isIA: held.ia })]);
  });

  it('asks to add what the mechanic holds on file already only as a refusal', async () => {
    const call = await as(MECHANIC);
    const same = await call('POST', '/me/ratings', { airframe: true, powerplant: true, ia: true, note: '' });
    expect(same.body.error.message).toBe('That is what is on file already.');
  });
});

describe('insurance', () => {
  it('is covered until its date, expired after it, and removed with four empty fields', async () => {
    expect((await (await as(OTHER_MECHANIC))('GET', '/me/insurance')).body.data.insurance.status).toBe(
      'EXPIRED',
    );
    const call = await as(MECHANIC);
    expect((await call('GET', '/me/insurance')).body.data.insurance).toBeNull();
    const form = {
      insuranceCarrier: 'Avemco',
      insurancePolicyNumber: 'AV-1',
      insuranceExpiresAt: '2027-06-30',
      insuranceNotes: '',
    };
    expect((await call('PUT', '/me/insurance', form)).body.data.insurance).toMatchObject({
      status: 'COVERED',
      carrier: 'Avemco',
      expiresOn: '2027-06-30',
    });
    const past = await call('PUT', '/me/insurance', { ...form, insuranceExpiresAt: '2026-01-01' });
    expect(past.body.error.details.insuranceExpiresAt).toBeTruthy();
    const nameless = await call('PUT', '/me/insurance', { ...form, insuranceCarrier: '' });
    expect(nameless.body.error.details.insuranceCarrier).toBeTruthy();
    const removed = await call('PUT', '/me/insurance', {
      insuranceCarrier: '',
      insurancePolicyNumber: '',
      insuranceExpiresAt: '',
      insuranceNotes: '',
    });
    expect(removed.body.data.insurance).toBeNull();
  });
});

describe('activity and aircraft', () => {
  it("lists every change on the user's jobs, newest first", async () => {
    const events = (await (await as(OPERATOR))('GET', '/me/activity')).body.data as {
      at: string;
      jobId: string;
    }[];
    expect(events.length).toBeGreaterThan(7);
    expect(events.map((e) => e.at)).toEqual([...events.map((e) => e.at)].sort().reverse());
    expect(
      (await (await as(MECHANIC))('GET', '/me/activity')).body.data.map((e: { jobId: string }) => e.jobId),
    ).toEqual([
      // Each seeded job under way has passed through every status before its own.
      ...Array(4).fill('job-asked-more'),
      ...Array(4).fill('job-parts-kapa'),
      'job-matched',
      'job-matched',
    ]);
  });

  it("reads the operator's fleet with its directives, an overdue one raised", async () => {
    const fleet = (await (await as(OPERATOR))('GET', '/me/aircraft')).body.data;
    expect(fleet).toMatchObject({
      scopeNotice:
        'This page knows only the work done through Quorvel: what your mechanics recorded on these jobs. Your logbooks hold the rest.',
      truncated: false,
    });
    const matched = fleet.aircraft.find((a: { tail: string }) => a.tail === 'N3141M');
    expect(matched).toMatchObject({ jobs: 1, totalCents: 84_000, costedJobs: 1, latestTimeInService: 3412 });
    expect(matched.upcomingAds.map((ad: { overdueByDate: boolean }) => ad.overdueByDate)).toEqual([
      true,
      false,
    ]);
    expect((await (await as(MECHANIC))('GET', '/me/aircraft')).body.data.aircraft).toEqual([]);
  });
});
