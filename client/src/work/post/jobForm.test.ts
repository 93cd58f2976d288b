import { describe, expect, it } from 'vitest';
import { POST_CONTACT_KEY } from '../../core/stores/storageKeys';
import { FakeStorage } from '../../../test/fakeStorage';
import { aircraftClassOf } from '../../core/pricing/aircraftClass';
import { postedTotalCents, totalWithFeeText } from './feeTotal';
import { type ServiceFees } from '../../core/api/records/lookups';
import {
  isAirportCode,
  localIsoDate,
  noMechanicsNearText,
  normaliseTail,
  postBody,
  registryLine,
  startJobForm,
  submitProblem,
  tickCertification,
  tickMaintenanceData,
  type JobForm,
} from './jobForm';
import { loadPostContact, savePostContact } from './postContact';

const FEES: ServiceFees = {
  HELICOPTER: 12,
  JET: 8,
  TURBOPROP: 9,
  PISTON_TWIN: 11,
  PISTON_SINGLE: 10,
  OTHER: 15,
};

const form = (changes: Partial<JobForm> = {}): JobForm => ({
  ...startJobForm(null, { contactPhone: '', operatorName: '' }),
  ...changes,
});

describe('tails and airport codes', () => {
  it.each([
    ['n-12 345', '12345'],
    ['N172AB', '172AB'],
    [' 512qv ', '512QV'],
    ['N0123', null],
    ['N123456', null],
    ['', null],
    ['NN12', null],
  ])('normaliseTail(%o) is %o', (text, registration) => {
    expect(normaliseTail(text)).toBe(registration);
  });

  it.each([
    ['kapa', true],
    [' APA ', true],
    ['KA', false],
    ['-APA', false],
    ['K APA', false],
    ['US-0123', true],
    ['ABCDEFGHI', false],
  ])('isAirportCode(%o) is %s', (text, ok) => {
    expect(isAirportCode(text)).toBe(ok);
  });

  it('writes the registry line and the no-mechanics hint', () => {
    expect(
      registryLine({ tail: 'N1', make: 'Cessna', model: '172S', year: 2016, engine: 'Lycoming IO-360' }),
    ).toBe('Cessna 172S · 2016 · Lycoming IO-360');
    expect(registryLine({ tail: 'N1', make: 'Piper', model: 'PA-28', year: null, engine: '' })).toBe(
      'Piper PA-28',
    );
    expect(noMechanicsNearText('KASE')).toMatch(
      /^No mechanics have joined near KASE yet\. You can still post/,
    );
  });
});

describe('the tick rules', () => {
  it('adds certifications in the order ticked and removes them', () => {
    const ticked = tickCertification(tickCertification([], 'Avionics', true), 'Airframe', true);
    expect(ticked).toEqual(['Avionics', 'Airframe']);
    expect(tickCertification(ticked, 'Avionics', false)).toEqual(['Airframe']);
  });

  it('keeps "None of these" on its own', () => {
    const two = tickMaintenanceData(tickMaintenanceData([], 'MANUAL', true), 'WIRING', true);
    const none = tickMaintenanceData(two, 'NONE', true);
    expect(none).toEqual(['NONE']);
    expect(tickMaintenanceData(none, 'PARTS_CATALOG', true)).toEqual(['PARTS_CATALOG']);
    expect(tickMaintenanceData(two, 'MANUAL', false)).toEqual(['WIRING']);
  });
});

describe('aircraft classes and the total', () => {
  it.each([
    ['Cessna 172S', 'PISTON_SINGLE'],
    ['Cessna 421C', 'PISTON_TWIN'],
    ['Cessna 208 Caravan', 'TURBOPROP'],
    ['Robinson R44 II', 'HELICOPTER'],
    ['bell 407', 'HELICOPTER'],
    ['Citation CJ3', 'JET'],
    ['King_Air/350', 'TURBOPROP'],
    ['Beechcraft   Baron 58', 'PISTON_TWIN'],
    ['Piper PA-28-181', 'PISTON_SINGLE'],
    ['Zeppelin NT', 'OTHER'],
    ['   ', 'OTHER'],
  ])('%o is %s', (text, aircraftClass) => {
    expect(aircraftClassOf(text)).toBe(aircraftClass);
  });

  it('adds the fee on the budget, less a promotion that never exceeds the fee, to the cent', () => {
    expect(postedTotalCents(45_000, 'Cessna 172S', FEES)).toBe(49_500);
    expect(postedTotalCents(45_000, 'Cessna 172S', FEES, 5)).toBe(47_250);
    expect(postedTotalCents(45_000, 'Cessna 172S', FEES, 20)).toBe(45_000);
    expect(postedTotalCents(333, 'Zeppelin', FEES)).toBe(383);
  });

  it.each([
    ['450', 'Cessna 172S', "You'll pay $495.00 in all, our service fee included. "],
    ['$1,200', 'Zeppelin NT', "You'll pay $1,380.00 in all, our service fee included. "],
    [' 99.99 ', 'Cessna 172S', "You'll pay $109.99 in all, our service fee included. "],
    ['0', 'Cessna 172S', ''],
    ['lots', 'Cessna 172S', ''],
    ['', 'Cessna 172S', ''],
    ['-5', 'Cessna 172S', ''],
  ])('budget %o for %o reads %o', (budget, aircraft, text) => {
    expect(totalWithFeeText(budget, aircraft, FEES)).toBe(text);
  });

  // The fees are taken only with a number for every class (the client's serviceFees checks them).
  it('shows no total without the fees', () => {
    expect(totalWithFeeText('450', 'Cessna 172S', null)).toBe('');
  });
});

describe('the submit rules, in order', () => {
  const TODAY = '2026-12-16';
  it.each([
    [{}, null],
    [{ urgency: 'SCHEDULING_AHEAD', wantedFrom: '2026-12-15' }, 'wantedFrom'],
    [{ urgency: 'SCHEDULING_AHEAD', wantedFrom: '2026-12-16' }, null],
    [{ urgency: 'GROUNDED_NOW', wantedFrom: '2020-01-01' }, null],
    [{ urgency: 'SCHEDULING_AHEAD', wantedFrom: '2026-12-15', part135: true }, 'wantedFrom'],
    [{ part135: true }, 'passengerSeats'],
    [{ part135: true, passengerSeats: 'TEN_OR_MORE' }, 'operatorSupervises'],
    [{ part135: true, passengerSeats: 'TEN_OR_MORE', operatorSupervises: true }, null],
    [{ part135: true, coveredOperation: 'PART_121' }, 'operatorSupervises'],
    [{ part135: true, coveredOperation: 'AIR_TOUR' }, null],
    [{ part135: false, coveredOperation: 'PART_121' }, null],
  ] as [Partial<JobForm>, string | null][])('%o stops at %s', (changes, field) => {
    expect(submitProblem(form(changes), TODAY)?.field ?? null).toBe(field);
  });

  it('says why', () => {
    expect(submitProblem(form({ part135: true }), '2026-12-16')?.message).toBe(
      'Say how many passenger seats the aircraft has.',
    );
    expect(submitProblem(form({ part135: true, coveredOperation: 'PART_121' }), '2026-12-16')?.message).toBe(
      'This aircraft is maintained under your own program, so an outside mechanic can only work under your manual and supervision. Confirm that to post, or call our dispatch desk.',
    );
  });
});

describe('the form and its body', () => {
  it('starts from the account and the remembered contact', () => {
    const me = { user: { role: 'OPERATOR', email: 'o@q.test', fullName: 'Omar Haddad' }, mechanic: null };
    expect(startJobForm(me, { contactPhone: '303', operatorName: 'FRC' })).toMatchObject({
      contactName: 'Omar Haddad',
      contactEmail: 'o@q.test',
      contactPhone: '303',
      operatorName: 'FRC',
      urgency: 'GROUNDED_NOW',
      matchMode: 'FIRST',
      coveredOperation: 'PART_135',
      wantedSlot: 'ANY',
      workType: 'REPAIR',
    });
    expect(startJobForm(null, { contactPhone: '', operatorName: '' })).toMatchObject({
      contactName: '',
      contactEmail: '',
    });
  });

  it('sends every field as held, tail and airport trimmed and upper-cased, and the pin', () => {
    const held = form({
      tailNumber: ' n12345 ',
      airportCode: ' kapa',
      urgency: 'GROUNDED_NOW',
      wantedFrom: '2027-01-04',
      part135: false,
      coveredOperation: 'PART_121',
    });
    const body = postBody(held, { latitude: 39.57, longitude: -104.85 });
    expect(body).toEqual({
      ...held,
      tailNumber: 'N12345',
      airportCode: 'KAPA',
      aircraftLat: 39.57,
      aircraftLng: -104.85,
    });
    expect(Object.keys(postBody(held, null))).not.toContain('aircraftLat');
  });

  it('writes the local date', () => {
    expect(localIsoDate(new Date(2027, 0, 4, 23, 30))).toBe('2027-01-04');
  });
});

describe('the remembered contact', () => {
  it.each([
    [null, { contactPhone: '', operatorName: '' }],
    ['not json', { contactPhone: '', operatorName: '' }],
    ['[1]', { contactPhone: '', operatorName: '' }],
    ['{"contactPhone": 3035550199, "operatorName": "FRC"}', { contactPhone: '', operatorName: 'FRC' }],
    ['{"contactPhone": "303", "operatorName": "FRC"}', { contactPhone: '303', operatorName: 'FRC' }],
  ])('reads %o', (stored, contact) => {
    const storage = new FakeStorage();
    if (stored !== null) storage.setItem(POST_CONTACT_KEY, stored);
    expect(loadPostContact(storage)).toEqual(contact);
  });

  it('stores it trimmed, and ignores a storage that throws', () => {
    const storage = new FakeStorage();
    savePostContact(' 303 555 0199 ', ' Front Range ', storage);
    expect(JSON.parse(storage.getItem(POST_CONTACT_KEY)!)).toEqual({
      contactPhone: '303 555 0199',
      operatorName: 'Front Range',
    });
    storage.failReads = true;
    storage.failWrites = true;
    const broken = storage;
    expect(() => savePostContact('1', '2', broken)).not.toThrow();
    expect(loadPostContact(broken)).toEqual({ contactPhone: '', operatorName: '' });
  });
});
