import { describe, expect, it } from 'vitest';
import { beyondRadiusText, firstName, formatUsPhone, wordFor } from './text';

describe('formatUsPhone', () => {
  it.each([
    ['3035552142', '(303) 555-2142'],
    ['1-303-555-2142', '(303) 555-2142'],
    ['+1 (303) 555.2142', '(303) 555-2142'],
    ['  555-2142 ', '555-2142'],
    ['2-303-555-2142', '2-303-555-2142'],
    ['+44 20 7946 0958', '+44 20 7946 0958'],
    ['', ''],
  ])('%j reads %j', (typed, text) => {
    expect(formatUsPhone(typed)).toBe(text);
  });
});

describe('firstName', () => {
  it.each([
    ['Dana Ruiz', 'Dana'],
    ['   Dana   Q  Ruiz ', 'Dana'],
    ['', ''],
    ['   ', ''],
  ])('%j gives %j', (name, first) => {
    expect(firstName(name)).toBe(first);
  });
});

describe('beyondRadiusText', () => {
  it.each([
    [120.4, 100, "120 mi away, beyond the 100 mi you said you'd travel."],
    [1250.6, 37.5, "1,251 mi away, beyond the 37.5 mi you said you'd travel."],
    [100, 100, null],
    [80, 100, null],
    [null, 100, null],
    [120, undefined, null],
  ])('%s miles with radius %s', (miles, radius, text) => {
    expect(beyondRadiusText(miles, radius)).toBe(text);
  });
});

describe('wordFor', () => {
  const words = { ELITE: 'Elite', TOP_RATED: 'Top Rated' };
  it.each([
    ['ELITE', 'Elite'],
    ['NEW_LEVEL', 'NEW_LEVEL'],
    // A name every object inherits is not a word of the table.
    ['toString', 'toString'],
    ['__proto__', '__proto__'],
  ])('%s reads %s', (code, text) => {
    expect(wordFor(words, code)).toBe(text);
  });
});
