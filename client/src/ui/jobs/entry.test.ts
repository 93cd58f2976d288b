import { describe, expect, it } from 'vitest';
import { dollarsToCents, hoursToTenths, optionalDollarsToCents } from './entry';

describe('dollarsToCents', () => {
  it.each([
    ['125', 12500],
    ['$1,250.50', 125050],
    [' 95.5 ', 9550],
    ['.5', 50],
    ['5.', 500],
    ['0.015', 2], // 1.5 cents: halves round up
    ['1.005', 100], // the double product is 100.49999…
    ['12-3', 1200],
    ['1.2.3', 120],
    ['USD 40', 4000],
    ['0', null],
    ['', null],
    ['-5', null],
    ['abc', null],
    ['.', null],
    ['-', null],
    ['9'.repeat(400), null],
  ])('%j gives %s', (typed, cents) => {
    expect(dollarsToCents(typed)).toBe(cents);
  });
});

describe('optionalDollarsToCents', () => {
  it.each([
    ['', 0],
    ['   ', 0],
    ['$', 0],
    ['0', 0],
    ['-0', 0],
    ['42.50', 4250],
    ['$1,000', 100000],
    ['0.125', 13],
    ['-5', null],
    ['.', null],
    ['-', null],
  ])('%j gives %s', (typed, cents) => {
    expect(optionalDollarsToCents(typed)).toBe(cents);
  });

  it('never gives minus zero', () => {
    expect(Object.is(optionalDollarsToCents('-0'), 0)).toBe(true);
  });
});

describe('hoursToTenths', () => {
  it.each([
    ['2.5', 25],
    ['2,5', 25],
    ['1,5 h', 15],
    ['3', 30],
    ['-2', 20],
    ['0.25', 3], // halves round up
    ['0.05', 1],
    ['0.04', null], // rounds to no time at all
    ['0', null],
    ['', null],
    ['hours', null],
    ['.', null],
  ])('%j gives %s', (typed, tenths) => {
    expect(hoursToTenths(typed)).toBe(tenths);
  });
});
