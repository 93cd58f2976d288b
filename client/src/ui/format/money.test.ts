import { describe, expect, it } from 'vitest';
import { formatMoney, wholeMilesText } from './money';

describe('formatMoney', () => {
  it.each([
    [0, '$0'],
    [5, '$0.05'],
    [99, '$0.99'],
    [100, '$1'],
    [12500, '$125'],
    [12550, '$125.50'],
    [123456789, '$1,234,567.89'],
    [100000000, '$1,000,000'],
    [-4250, '-$42.50'],
    [-100, '-$1'],
  ])('%s cents reads %s', (cents, text) => {
    expect(formatMoney(cents)).toBe(text);
  });
});

describe('wholeMilesText', () => {
  it.each([
    [0.4, '0'],
    [12.5, '13'],
    [1234.4, '1,234'],
  ])('%s miles reads %s', (miles, text) => {
    expect(wholeMilesText(miles)).toBe(text);
  });
});
