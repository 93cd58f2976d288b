// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ApiClient } from '../../src/core/api/apiClient';
import type { Job } from '../../src/core/api/records/job';
import { bandedPng } from '../state/jobSideRecords';
import { ADMIN, callService, MECHANIC, OPERATOR } from '../testing/testCalls';
import { clientFor, refusal } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const OPEN_JOB = 'job-aog-kapa';

const service = serviceForTests({ now: () => NOW, control: true });
const clientOf = (email: string, fetchFn?: typeof fetch) => clientFor(service, email, fetchFn);

/** A signed-in client of the service, with an offline queue, as the page has. */

const job = async (api: ApiClient, id = OPEN_JOB): Promise<Job> => (await api.refreshJob(id)).data;

describe('the job page methods of the fake service', () => {
  it('moves one job from first call to work under way, each side seeing the other', async () => {
    const operator = clientOf(OPERATOR);
    const mechanic = clientOf(MECHANIC);
    expect((await job(mechanic)).viewerRole).toBeNull();
    await mechanic.acceptJob(OPEN_JOB);
    expect(await job(operator)).toMatchObject({
      status: 'MATCHED',
      isAssigned: true,
      mechanic: { fullName: 'Mia Torres' },
    });

    expect(await refusal(operator.advanceJob(OPEN_JOB, 'EN_ROUTE'))).toEqual([403, 'forbidden']);
    await mechanic.advanceJob(OPEN_JOB, 'EN_ROUTE');
    await mechanic.sharePosition(OPEN_JOB, {
      latitude: 39.65,
      longitude: -104.85,
      accuracyM: 10,
      at: NOW.toISOString(),
    });
    const onTheWay = await job(operator);
    expect(onTheWay.status).toBe('EN_ROUTE');
    expect(onTheWay.mechanicPosition).toMatchObject({ latitude: 39.65, etaAt: expect.any(String) });
    // One arrival time: the one worked out from the fix is the job's, for the operator and the desk.
    const arrival = onTheWay.mechanicPosition?.etaAt;
    expect(onTheWay.etaAt).toBe(arrival);
    expect((await clientOf(ADMIN).deskJob(OPEN_JOB)).etaAt).toBe(arrival);
    expect(onTheWay.aircraftLocation).toEqual({ latitude: 39.5701, longitude: -104.8493 });

    await mechanic.advanceJob(OPEN_JOB, 'IN_PROGRESS', {
      latitude: 39.57,
      longitude: -104.85,
      accuracyM: 5,
      at: NOW.toISOString(),
    });
    const working = await job(operator);
    expect(working.status).toBe('IN_PROGRESS');
    expect(working.mechanicPosition).toBeNull();
    expect(working.timeline?.map((t) => t.status)).toEqual([
      'SUBMITTED',
      'MATCHED',
      'EN_ROUTE',
      'IN_PROGRESS',
    ]);
    expect(await refusal(mechanic.advanceJob(OPEN_JOB, 'EN_ROUTE'))).toEqual([403, 'forbidden']);
  });

  it('lets tests move a job through its life cycle with a control call, and refuses moves it does not allow', async () => {
    const control = (body: unknown) => callService(service, 'POST', '/__control/job-status', { body });
    expect((await control({ jobId: OPEN_JOB, status: 'MATCHED', mechanic: MECHANIC })).status).toBe(204);
    expect((await control({ jobId: OPEN_JOB, status: 'IN_PROGRESS' })).status).toBe(204);
    expect((await control({ jobId: OPEN_JOB, status: 'SUBMITTED' })).status).toBe(409);
    expect((await control({ jobId: OPEN_JOB, status: 'LANDED' })).status).toBe(400);
    expect((await control({ jobId: 'nope', status: 'COMPLETE' })).status).toBe(404);
    expect(await job(clientOf(MECHANIC))).toMatchObject({ status: 'IN_PROGRESS', viewerRole: 'MECHANIC' });
  });

  it('adds a photo through its upload address and lists it beside the seeded ones', async () => {
    const operator = clientOf(OPERATOR);
    const seeded = (await operator.photos('job-matched')) as { url: string }[];
    expect(seeded).toHaveLength(2);
    expect(seeded[0].url).toMatch(/^data:image\/png;base64,/);
    const image = new Blob([new Uint8Array(bandedPng(8, 8, [1, 2, 3]))], { type: 'image/png' });
    await operator.addPhoto('job-matched', image, 'Oil on the cowling');
    const listed = (await operator.photos('job-matched')) as {
      caption: string;
      uploadedByRole: string;
      url: string;
    }[];
    expect(listed[2]).toMatchObject({ caption: 'Oil on the cowling', uploadedByRole: 'OPERATOR' });
    expect(listed[2].url.length).toBeGreaterThan('data:image/png;base64,'.length);

    const tooBig = new Blob([new Uint8Array(bandedPng(8, 8, [1, 2, 3])), new Uint8Array(2_000_001)], {
      type: 'image/png',
    });
    expect(await refusal(operator.addPhoto('job-matched', tooBig))).toEqual([413, 'too_large']);
    const notAPhoto = new Blob(['x'], { type: 'text/plain' });
    expect(await refusal(operator.addPhoto('job-matched', notAPhoto))).toEqual([400, 'invalid_request']);
    expect(await refusal(clientOf(MECHANIC).photos(OPEN_JOB))).toEqual([403, 'forbidden']);
  });

  it('answers the conversation with both sides, their read marks, and closes it when the job is finished', async () => {
    const operator = clientOf(OPERATOR);
    const mechanic = clientOf(MECHANIC);
    expect(await refusal(operator.jobChat(OPEN_JOB))).toEqual([404, 'not_found']);
    await mechanic.jobChat('job-matched');
    const chat = await operator.jobChat('job-matched');
    expect(chat).toMatchObject({
      viewerRole: 'OPERATOR',
      tail: 'N3141M',
      mechanic: { name: 'Mia Torres' },
      operatorName: 'Omar Haddad',
      seen: { mechanic: NOW.toISOString(), operator: NOW.toISOString() },
      open: true,
      messages: [{ body: 'The aircraft is at the east ramp, hangar 4.', mine: true }],
    });
    service.moveJob('job-matched', 'COMPLETE');
    expect(await refusal(operator.sendMessage('job-matched', 'Thanks!'))).toEqual([409, 'conflict']);
    expect(await operator.jobChat('job-matched')).toMatchObject({ open: false });
  });

  it('replays a message queued offline once, and reports one refused for good', async () => {
    let online = false;
    const flaky: typeof fetch = (input, init) =>
      online ? fetch(input, init) : Promise.reject(new TypeError('Failed to fetch'));
    const operator = clientOf(OPERATOR, flaky);
    expect(await operator.sendMessage('job-matched', 'Hangar 4, left door')).toMatchObject({
      delivered: false,
    });
    online = true;
    expect((await operator.flushQueue())?.sent).toHaveLength(1);
    expect(await operator.flushQueue()).toMatchObject({ sent: [], rejected: [] });
    const bodies = ((await operator.jobChat('job-matched')) as { messages: { body: string }[] }).messages;
    expect(bodies.filter((m) => m.body === 'Hangar 4, left door')).toHaveLength(1);

    online = false;
    await operator.sendMessage('job-matched', 'Too late');
    service.moveJob('job-matched', 'CANCELLED');
    online = true;
    expect((await operator.flushQueue())?.rejected.map((r) => r.status)).toEqual([409]);
  });

  it('files problem reports of at least 20 characters and lists each side only its own', async () => {
    const operator = clientOf(OPERATOR);
    expect(await refusal(operator.reportIncident('job-matched', 'SAFETY', 'Too short'))).toEqual([
      400,
      'invalid_request',
    ]);
    expect(await refusal(operator.reportIncident('job-matched', 'WEATHER', 'x'.repeat(30)))).toEqual([
      400,
      'invalid_request',
    ]);
    await operator.reportIncident('job-matched', 'SAFETY', '  The mechanic left the cowling open.  ');
    expect(await operator.incidents('job-matched')).toMatchObject([
      { category: 'SAFETY', description: 'The mechanic left the cowling open.', status: 'OPEN' },
    ]);
    expect(await clientOf(MECHANIC).incidents('job-matched')).toEqual([]);
  });

  it("answers a mechanic's public profile, and not found for anyone else", async () => {
    const operator = clientOf(OPERATOR);
    expect(await operator.mechanic('u-mechanic')).toMatchObject({
      fullName: 'Mia Torres',
      homeBase: 'KAPA',
      // Her nine reviews, as her level page counts them.
      reviewCount: 9,
      avgRating: 4.78,
      certificateVerified: true,
    });
    expect(await refusal(operator.mechanic('u-operator'))).toEqual([404, 'not_found']);
  });
});
