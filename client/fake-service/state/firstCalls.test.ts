// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { ApiClient } from '../../src/core/api/apiClient';
import { ResponseCache } from '../../src/core/stores/responseCache';
import { TokenStore } from '../../src/core/stores/tokenStore';
import { FakeStorage } from '../../test/fakeStorage';
import { FIRST_CALL_SECONDS, NEWS_WINDOW_MS } from './firstCalls';
import { SEED_PASSWORD } from './seed';
import { startFakeService, type FakeService } from '../http/server';
import { callService, MECHANIC, OPERATOR, OTHER_MECHANIC } from '../testing/testCalls';

let clock = Date.parse('2026-12-16T17:00:00.000Z');
let service: FakeService;

beforeAll(async () => {
  service = await startFakeService({ port: 0, now: () => new Date(clock), control: true });
});
afterAll(() => service.stop());
beforeEach(() => {
  clock = Date.parse('2026-12-16T17:00:00.000Z');
  service.reset();
});

async function mechanic(email: string) {
  const storage = new FakeStorage();
  const api = new ApiClient({
    baseUrl: service.apiBaseUrl,
    tokens: new TokenStore(storage),
    cache: new ResponseCache(storage),
  });
  await api.signIn(email, SEED_PASSWORD, 'test');
  return api;
}

interface FirstCallsAnswer {
  offers: { id: string; until: string; tail: string; budgetCents: number | null }[];
  seconds: number;
  news: { id: string; heldUntil: string | null; miles: number | null }[];
}

describe('first calls', () => {
  it('seeds open jobs of every urgency near the seeded airports, with distances from each base', async () => {
    const mia = await mechanic(MECHANIC);
    const board = (await mia.refreshBoard()).data;
    expect(new Set(board.map((row) => row.urgency))).toEqual(
      new Set(['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD']),
    );
    expect(board.find((row) => row.id === 'job-24h-kbjc')?.miles).toBe(27);
    const max = await mechanic(OTHER_MECHANIC);
    expect((await max.refreshBoard()).data.find((row) => row.id === 'job-24h-kbjc')?.miles).toBe(0);
    const far = (await mia.refreshBoard({ all: true })).data.find((row) => row.id === 'job-far-kgjt');
    expect(far).toMatchObject({ beyondRadiusMiles: 100 });
  });

  it('offers a new job to one mechanic first; only they may take it until the call runs out', async () => {
    const id = service.offerFirstCall({ mechanic: MECHANIC, seconds: 120 });
    const mia = await mechanic(MECHANIC);
    const max = await mechanic(OTHER_MECHANIC);
    const offers = (await mia.firstCalls()) as FirstCallsAnswer;
    expect(offers.offers).toEqual([expect.objectContaining({ id, tail: 'N640FC', budgetCents: 75_000 })]);
    expect(offers.seconds).toBe(FIRST_CALL_SECONDS);
    expect((await mia.refreshBoard()).data.find((row) => row.id === id)?.firstCall).toEqual({
      until: offers.offers[0].until,
      mine: true,
    });
    // For the other mechanic it is news, held under the first call, and not theirs to take.
    const news = (await max.firstCalls()) as FirstCallsAnswer;
    expect(news.offers.map((offer) => offer.id)).toEqual(['job-aog-kcos']);
    expect(news.news).toEqual([expect.objectContaining({ id, heldUntil: offers.offers[0].until })]);
    await expect(max.acceptJob(id)).rejects.toMatchObject({ code: 'conflict', status: 409 });
    // The desktop alert came with it.
    expect((await mia.desktopAlerts()).alerts.at(-1)).toMatchObject({ tail: 'N640FC', airport: 'KAPA' });

    clock += 120_000;
    expect(((await mia.firstCalls()) as FirstCallsAnswer).offers).toEqual([]);
    expect((await max.refreshBoard()).data.find((row) => row.id === id)?.firstCall).toBeNull();
    const taken = (await max.acceptJob(id)) as { message: string; status: string };
    expect(taken.status).toBe('MATCHED');
    expect(taken.message).toBe("N640FC at KAPA is yours. The operator has been told you're on it.");
    await expect(mia.acceptJob(id)).rejects.toMatchObject({ code: 'conflict', status: 409 });
    expect((await mia.refreshBoard()).data.some((row) => row.id === id)).toBe(false);
  });

  it('lets the holder take it at once, ending the first call', async () => {
    const id = service.offerFirstCall({ mechanic: MECHANIC });
    const mia = await mechanic(MECHANIC);
    await mia.acceptJob(id);
    expect(service.state.firstCalls.some((call) => call.jobId === id)).toBe(false);
    expect(((await mia.firstCalls()) as FirstCallsAnswer).offers).toEqual([]);
  });

  it('tells news only of jobs posted lately, and nothing to a mechanic off duty', async () => {
    const mia = await mechanic(MECHANIC);
    expect(((await mia.firstCalls()) as FirstCallsAnswer).news).toEqual([]);
    const id = service.offerFirstCall({
      mechanic: OTHER_MECHANIC,
      job: { airport: 'KBJC', lat: 39.9088, lng: -105.1172 },
    });
    expect(((await mia.firstCalls()) as FirstCallsAnswer).news).toEqual([
      expect.objectContaining({ id, miles: 27 }),
    ]);
    clock += NEWS_WINDOW_MS + 1;
    expect(((await mia.firstCalls()) as FirstCallsAnswer).news).toEqual([]);
    service.state.accounts.find((a) => a.email === MECHANIC)!.mechanic!.isAvailable = false;
    service.offerFirstCall({ mechanic: MECHANIC });
    expect(await mia.firstCalls()).toEqual({ offers: [], seconds: FIRST_CALL_SECONDS, news: [] });
  });

  it('keeps first calls for mechanics, and offers through the test control', async () => {
    const operator = service.sessionFor(OPERATOR);
    const refused = await callService(service, 'GET', '/api/v1/me/first-calls', { token: operator });
    expect(refused.status).toBe(403);
    const made = await callService(service, 'POST', '/__control/first-call', {
      body: { mechanic: MECHANIC, job: { tail: 'N1CTL' } },
    });
    expect(made.status).toBe(201);
    expect(service.state.jobs.find((job) => job.id === made.body.data.id)?.tail).toBe('N1CTL');
  });
});
