// @vitest-environment node
// The job form's methods: the look-ups (airport point, mechanics near, the registry, the fees) and
// the post, refused field by field, taken onto the board, with a card hold when no card is saved.
import { describe, expect, it } from 'vitest';
import {
  callService,
  MECHANIC,
  OPERATOR,
  signInToService,
  signInTwoStepOperator,
} from '../testing/testCalls';
import { JOB_FORM as FORM } from '../testing/jobForm';
import { serviceForTests } from '../testing/testService';
import { openStepAddress } from '../state/providerSteps';

const NOW = new Date('2026-12-16T17:00:00.000Z');

const service = serviceForTests({ now: () => NOW });

const signIn = (email: string) => signInToService(service, email);

const get = (token: string, path: string) => callService(service, 'GET', `/api/v1${path}`, { token });
const postJob = (token: string, body: unknown) =>
  callService(service, 'POST', '/api/v1/jobs', { token, body });

describe('the job form look-ups', () => {
  it('gives an airport point, null for an unknown code, and the mechanics near it', async () => {
    const token = await signIn(OPERATOR);
    expect((await get(token, '/airports?point=KAPA')).body.data).toEqual({
      latitude: 39.5701,
      longitude: -104.8493,
    });
    expect((await get(token, '/airports?point=ZZZZ')).body.data).toBeNull();
    // The seeded mechanic is based at KAPA with a 100-mile radius: Broomfield is in it, Aspen not.
    expect((await get(token, '/airports?near=kbjc')).body.data).toEqual({ ident: 'KBJC', mechanicsNear: 8 });
    expect((await get(token, '/airports?near=KASE')).body.data).toEqual({ ident: 'KASE', mechanicsNear: 0 });
    expect((await get(token, '/airports?q=cent')).body.data[0].ident).toBe('KAPA');
  });

  it('finds a registry record by registration, 404 for none and 400 for a malformed one', async () => {
    const token = await signIn(OPERATOR);
    expect((await get(token, '/aircraft?tail=12345')).body.data).toMatchObject({
      tail: 'N12345',
      model: 'A36',
    });
    expect((await get(token, '/aircraft?tail=9999')).status).toBe(404);
    expect((await get(token, '/aircraft?tail=N12345')).status).toBe(400);
  });

  it('gives a fee for every aircraft class', async () => {
    const token = await signIn(OPERATOR);
    const fees = (await get(token, '/service-fees')).body.data;
    expect(Object.keys(fees).sort()).toEqual([
      'HELICOPTER',
      'JET',
      'OTHER',
      'PISTON_SINGLE',
      'PISTON_TWIN',
      'TURBOPROP',
    ]);
  });
});

describe('POST /jobs', () => {
  it('opens the job on the seeded mechanic’s board, without a card hold when a card is saved', async () => {
    const token = await signIn(OPERATOR);
    const answer = await postJob(token, FORM);
    expect(answer.status).toBe(201);
    expect(answer.body.data).toEqual({ id: expect.stringMatching(/^job-/) });
    const mechanic = await signIn(MECHANIC);
    const row = (await get(mechanic, '/jobs')).body.data.find(
      (j: { id: string }) => j.id === answer.body.data.id,
    );
    expect(row).toMatchObject({
      tail: 'N512QV',
      airport: 'KBJC',
      airportName: 'Rocky Mountain Metropolitan',
      budgetCents: 120_000,
      matchMode: 'FIRST',
      status: 'SUBMITTED',
    });
    expect(row.miles).toBeGreaterThan(20);
    expect(row.miles).toBeLessThan(30);
  });

  it('hands back the card-hold page when the account has no saved card; no budget means mechanics quote', async () => {
    const operator = await signInTwoStepOperator(service);
    const answer = await postJob(operator, { ...FORM, budget: '' });
    expect(answer.body.data).toEqual({
      id: expect.any(String),
      cardHoldUrl: openStepAddress(service.store, service.origin, 'card-hold', answer.body.data.id),
    });
    expect(answer.body.data.cardHoldUrl).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/provider\/[0-9a-f-]{36}$/);
    expect(service.state.jobs.at(-1)).toMatchObject({ matchMode: 'CHOOSE', budgetCents: null });
  });

  it('keeps a job that waits on its card hold from every mechanic until the hold is placed', async () => {
    const operator = await signInTwoStepOperator(service);
    const { id, cardHoldUrl } = (await postJob(operator, FORM)).body.data;
    const mechanic = await signIn(MECHANIC);
    const seen = async () => ({
      board: (await get(mechanic, '/jobs?all=1')).body.data.some((row: { id: string }) => row.id === id),
      news: (await get(mechanic, '/me/first-calls')).body.data.news.some((n: { id: string }) => n.id === id),
      page: (await get(mechanic, `/jobs/${id}`)).status,
    });
    expect(await seen()).toEqual({ board: false, news: false, page: 403 });
    const placed = await fetch(cardHoldUrl, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: 'outcome=complete',
    });
    expect(placed.ok).toBe(true);
    expect(await seen()).toEqual({ board: true, news: true, page: 200 });
  });

  it.each([
    [{ tailNumber: '' }, 'tailNumber', 'Enter the tail number.'],
    [{ tailNumber: 'N0ABC' }, 'tailNumber', 'Enter a US tail number, like N172AB.'],
    [{ airportCode: 'ZZZZ' }, 'airportCode', "We don't know that airport. Pick one from the list."],
    [{ aircraftMakeModel: ' ' }, 'aircraftMakeModel', 'Say the make and model.'],
    [{ issueDescription: 'x'.repeat(4001) }, 'issueDescription', 'Keep it under 4,000 characters.'],
    [{ urgency: 'SOON' }, 'urgency', 'Choose how soon.'],
    [
      { urgency: 'SCHEDULING_AHEAD', wantedFrom: '2026-12-14' },
      'wantedFrom',
      'That day has passed. Choose today or a later day.',
    ],
    [
      { urgency: 'SCHEDULING_AHEAD', wantedFrom: '2026-12-20', wantedTo: '2026-12-19' },
      'wantedTo',
      'The last day cannot be before the first day.',
    ],
    [{ certifications: ['Welding'] }, 'certifications', 'Choose from Airframe, Powerplant and Avionics.'],
    [{ part135: true }, 'passengerSeats', 'Say how many passenger seats the aircraft has.'],
    [
      { part135: true, coveredOperation: 'PART_121' },
      'operatorSupervises',
      expect.stringContaining('your own program'),
    ],
    [{ budget: 'lots' }, 'budget', 'Enter the budget in dollars, like 450.'],
    [{ locationAddress: 'x'.repeat(201) }, 'locationAddress', 'Keep the address under 200 characters.'],
    [
      { aircraftLat: 40.9, aircraftLng: -74.06 },
      'aircraftPin',
      'Drop the pin on the aircraft at the airport you chose.',
    ],
    [{ contactName: '' }, 'contactName', 'Say who the mechanic should ask for.'],
    [{ contactPhone: '555-0199' }, 'contactPhone', 'Enter a phone number the mechanic can call.'],
    [{ contactEmail: 'omar' }, 'contactEmail', 'Enter a valid email.'],
  ])('refuses %o under %s', async (change, field, message) => {
    const token = await signIn(OPERATOR);
    const jobs = service.state.jobs.length;
    const answer = await postJob(token, { ...FORM, ...change });
    expect(answer.status).toBe(400);
    expect(answer.body.error).toMatchObject({ code: 'invalid_request', details: { [field]: message } });
    expect(service.state.jobs.length).toBe(jobs);
  });

  it('takes a pin near the airport, and refuses mechanics', async () => {
    const token = await signIn(OPERATOR);
    const answer = await postJob(token, { ...FORM, aircraftLat: 39.91, aircraftLng: -105.12 });
    expect(answer.status).toBe(201);
    expect(service.state.jobs.at(-1)).toMatchObject({ lat: 39.91, lng: -105.12 });
    const mechanic = await signIn(MECHANIC);
    expect((await postJob(mechanic, FORM)).status).toBe(403);
  });
});
