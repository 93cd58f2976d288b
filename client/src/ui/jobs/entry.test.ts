import { describe, expect, it } from 'vitest';
import {
  dollarsEntry,
  dollarsToCents,
  entryError,
  hoursEntry,
  hoursToTenths,
  milesEntry,
  milesText,
  optionalDollarsEntry,
  optionalDollarsToCents,
} from './entry';

// The reasons are written out: they are what the user reads under the field.
const NOT_AMOUNT = 'Enter an amount in dollars, such as 125 or 1,250.50.';
const BELOW_ZERO = 'An amount cannot be below zero.';
const ZERO = 'Enter an amount above zero.';
const NOT_HOURS = 'Enter hours as one number, such as 1.5 for an hour and a half.';
const HOURS_BELOW_ZERO = 'Hours cannot be below zero.';
const TOO_FEW_HOURS = 'Enter at least 0.1 hours.';

describe('dollarsToCents', () => {
  it.each([
    ['125', 12500],
    ['$1,250.50', 125050],
    ['$ 1,250,000', 125000000],
    [' 95.5 ', 9550],
    ['.5', 50],
    ['5.', 500],
    ['0.015', 2], // 1.5 cents: halves round up
    ['1.005', 100], // the double product is 100.49999…
  ])('%j gives %s', (typed, cents) => {
    expect(dollarsToCents(typed)).toBe(cents);
    expect(dollarsEntry(typed)).toEqual({ value: cents });
  });

  it.each([
    ['12 to 15', NOT_AMOUNT],
    ['12-3', NOT_AMOUNT],
    ['1.2.3', NOT_AMOUNT],
    ['USD 40', NOT_AMOUNT],
    ['12,50', NOT_AMOUNT], // a comma only groups thousands
    ['1,25', NOT_AMOUNT],
    ['abc', NOT_AMOUNT],
    ['.', NOT_AMOUNT],
    ['-', NOT_AMOUNT],
    ['', NOT_AMOUNT],
    ['9'.repeat(400), NOT_AMOUNT],
    ['-5', BELOW_ZERO],
    ['-$5', BELOW_ZERO],
    ['0', ZERO],
    ['0.00', ZERO],
    ['0.004', ZERO], // rounds to no money at all
  ])('%j is refused: %s', (typed, reason) => {
    expect(dollarsToCents(typed)).toBeNull();
    expect(dollarsEntry(typed)).toEqual({ error: reason });
  });
});

describe('optionalDollarsToCents', () => {
  it.each([
    ['', 0],
    ['   ', 0],
    ['$', 0],
    ['0', 0],
    ['42.50', 4250],
    ['$1,000', 100000],
    ['0.125', 13],
  ])('%j gives %s', (typed, cents) => {
    expect(optionalDollarsToCents(typed)).toBe(cents);
  });

  it.each([
    ['-5', BELOW_ZERO],
    ['-0', BELOW_ZERO],
    ['.', NOT_AMOUNT],
    ['-', NOT_AMOUNT],
    ['12 to 15', NOT_AMOUNT],
    ['20 each', NOT_AMOUNT],
  ])('%j is refused: %s', (typed, reason) => {
    expect(optionalDollarsToCents(typed)).toBeNull();
    expect(optionalDollarsEntry(typed)).toEqual({ error: reason });
  });
});

describe('hoursToTenths', () => {
  it.each([
    ['2.5', 25],
    ['2,5', 25],
    ['1,5 h', 15],
    ['2 hours', 20],
    ['1.5hr', 15],
    ['3', 30],
    ['0.25', 3], // halves round up
    ['0.05', 1],
  ])('%j gives %s', (typed, tenths) => {
    expect(hoursToTenths(typed)).toBe(tenths);
  });

  it.each([
    ['1h30', NOT_HOURS],
    ['2-3', NOT_HOURS],
    ['1.2.3', NOT_HOURS],
    ['2 or 3', NOT_HOURS],
    ['hours', NOT_HOURS],
    ['.', NOT_HOURS],
    ['', NOT_HOURS],
    ['-2', HOURS_BELOW_ZERO],
    ['0', TOO_FEW_HOURS],
    ['0.04', TOO_FEW_HOURS], // rounds to no time at all
  ])('%j is refused: %s', (typed, reason) => {
    expect(hoursToTenths(typed)).toBeNull();
    expect(hoursEntry(typed)).toEqual({ error: reason });
  });
});

describe('entryError', () => {
  it('says nothing of an empty field or one that reads well, and gives the reason otherwise', () => {
    expect(entryError('  ', dollarsEntry)).toBeUndefined();
    expect(entryError('125', dollarsEntry)).toBeUndefined();
    expect(entryError('0', dollarsEntry)).toBe(ZERO);
    expect(entryError('1h30', hoursEntry)).toBe(NOT_HOURS);
  });
});

describe('milesEntry and milesText', () => {
  it.each([
    ['100', 100, '100 mi'],
    ['100mi', 100, '100 mi'],
    [' 250 miles ', 250, '250 mi'],
  ])('%j is %i miles, read as %j', (typed, miles, shown) => {
    expect(milesEntry(typed)).toEqual({ value: miles });
    expect(milesText(typed)).toBe(shown);
  });

  it.each(['far', '0', '100 km', '1h', '12-15', ''])('%j is refused', (typed) => {
    expect(milesEntry(typed)).toEqual({
      error: 'Enter the miles you travel as a whole number, such as 100.',
    });
  });

  it('never adds a second unit to a distance the service gave as text', () => {
    expect(milesText(100)).toBe('100 mi');
    expect(milesText('100mi')).toBe('100 mi');
    expect(milesText('about a hundred')).toBe('about a hundred');
    expect(milesText(null)).toBe('');
  });
});
