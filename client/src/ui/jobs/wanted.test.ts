import { describe, expect, it } from 'vitest';
import {
  daysBetween,
  isRealIsoDate,
  isoDateToUtcMs,
  isSchedulingAhead,
  isWantedSlot,
  NO_WANTED_WINDOW,
  validateWantedWindow,
  type WantedWindowForm,
} from './wanted';

const TODAY = '2026-06-15';
const planned = (fields: WantedWindowForm): WantedWindowForm => ({ urgency: 'SCHEDULING_AHEAD', ...fields });

describe('isRealIsoDate', () => {
  it.each([
    ['2026-06-15', true],
    ['2028-02-29', true],
    ['2000-02-29', true],
    ['2026-02-29', false],
    ['1900-02-29', false],
    ['2026-02-30', false],
    ['2026-04-31', false],
    ['2026-13-01', false],
    ['2026-00-10', false],
    ['2026-06-00', false],
    ['2026-6-15', false],
    [' 2026-06-15', false],
    ['2026-06-15T00:00', false],
    [20260615, false],
    [null, false],
  ])('%j is %s', (value, real) => {
    expect(isRealIsoDate(value)).toBe(real);
  });
});

describe('day arithmetic', () => {
  it('counts whole days between UTC midnights, across a daylight-saving change', () => {
    expect(isoDateToUtcMs('1970-01-02')).toBe(86_400_000);
    expect(new Date(isoDateToUtcMs('0099-12-31')).getUTCFullYear()).toBe(99);
    expect(daysBetween('2026-03-07', '2026-03-09')).toBe(2);
    expect(daysBetween('2026-06-15', '2026-06-14')).toBe(-1);
    expect(daysBetween('2026-01-01', '2027-01-01')).toBe(365);
  });

  it('knows the urgency and the slots', () => {
    expect(isSchedulingAhead({ urgency: 'SCHEDULING_AHEAD' })).toBe(true);
    expect(isSchedulingAhead({ urgency: 'GROUNDED_NOW' })).toBe(false);
    expect(['ANY', 'MORNING', 'AFTERNOON', 'EVENING', null].map(isWantedSlot)).toEqual([
      true,
      true,
      true,
      false,
      false,
    ]);
  });
});

describe('validateWantedWindow', () => {
  it.each<[string, WantedWindowForm, string | null, boolean, unknown]>([
    ['not planned work', { urgency: 'GROUNDED_NOW', wantedFrom: 'junk' }, TODAY, true, NO_WANTED_WINDOW],
    ['no days, slot dropped', planned({ wantedFrom: '  ', wantedSlot: 'MORNING' }), TODAY, true, NO_WANTED_WINDOW],
    ['days that are not text', planned({ wantedFrom: 5, wantedTo: {} }), TODAY, true, NO_WANTED_WINDOW],
    ['first day only, trimmed', planned({ wantedFrom: ' 2026-06-20 ' }), TODAY, true,
      { wantedFrom: '2026-06-20', wantedTo: null, wantedSlot: null }],
    ['last day equal to the first', planned({ wantedFrom: '2026-06-20', wantedTo: '2026-06-20', wantedSlot: 'AFTERNOON' }),
      TODAY, true, { wantedFrom: '2026-06-20', wantedTo: null, wantedSlot: 'AFTERNOON' }],
    ['ANY as the time of day', planned({ wantedFrom: '2026-06-20', wantedTo: '2026-06-22', wantedSlot: 'ANY' }), TODAY,
      true, { wantedFrom: '2026-06-20', wantedTo: '2026-06-22', wantedSlot: null }],
    ['an unknown slot', planned({ wantedFrom: '2026-06-20', wantedSlot: 'EVENING' }), TODAY, true,
      { wantedFrom: '2026-06-20', wantedTo: null, wantedSlot: null }],
    ['today given as nothing skips the date range', planned({ wantedFrom: '2020-01-01' }), null, true,
      { wantedFrom: '2020-01-01', wantedTo: null, wantedSlot: null }],
  ])('%s', (_case, form, today, onDevice, value) => {
    expect(validateWantedWindow(form, today, { onDevice })).toEqual({ ok: true, value });
  }); // prettier-ignore

  it.each<[string, WantedWindowForm, boolean, string, string]>([
    ['last day without a first', planned({ wantedTo: '2026-06-20' }), true, 'wantedFrom',
      'Choose the first day that works, or clear the last day.'],
    ['first day not a date', planned({ wantedFrom: '06/20/2026' }), true, 'wantedFrom',
      'Choose the first day from the calendar.'],
    ['30 February', planned({ wantedFrom: '2027-02-30' }), true, 'wantedFrom', 'Choose the first day from the calendar.'],
    ['yesterday on the device', planned({ wantedFrom: '2026-06-14' }), true, 'wantedFrom',
      'That day has passed. Choose today or a later day.'],
    ['two days ago off the device', planned({ wantedFrom: '2026-06-13' }), false, 'wantedFrom',
      'That day has passed. Choose today or a later day.'],
    ['366 days ahead', planned({ wantedFrom: '2027-06-16' }), true, 'wantedFrom', 'Choose a day within the next year.'],
    ['last day not a date', planned({ wantedFrom: '2026-06-20', wantedTo: '2026-06-31' }), true, 'wantedTo',
      'Choose the last day from the calendar, or leave it empty.'],
    ['last day before the first', planned({ wantedFrom: '2026-06-20', wantedTo: '2026-06-19' }), true, 'wantedTo',
      'The last day cannot be before the first day.'],
    ['last day 61 days after the first', planned({ wantedFrom: '2026-06-20', wantedTo: '2026-08-20' }), true, 'wantedTo',
      'Keep the last day within 60 days of the first.'],
    ['only the first failing rule', planned({ wantedFrom: '2026-06-01', wantedTo: 'junk' }), true, 'wantedFrom',
      'That day has passed. Choose today or a later day.'],
  ])('refuses %s', (_case, form, onDevice, field, message) => {
    expect(validateWantedWindow(form, TODAY, { onDevice })).toEqual({ ok: false, field, message });
  }); // prettier-ignore

  it.each([
    ['today on the device', '2026-06-15', true],
    ['yesterday off the device', '2026-06-14', false],
    ['365 days ahead', '2027-06-15', true],
  ])('accepts %s', (_case, from, onDevice) => {
    expect(validateWantedWindow(planned({ wantedFrom: from }), TODAY, { onDevice }).ok).toBe(true);
  });

  it('accepts a last day 60 days after the first and defaults to off the device', () => {
    const result = validateWantedWindow(planned({ wantedFrom: '2026-06-20', wantedTo: '2026-08-19' }), TODAY);
    expect(result).toEqual({
      ok: true,
      value: { wantedFrom: '2026-06-20', wantedTo: '2026-08-19', wantedSlot: null },
    });
    expect(validateWantedWindow(planned({ wantedFrom: '2026-06-14' }), TODAY).ok).toBe(true);
  });
});
