import { describe, expect, it } from 'vitest';
import { contrastRatio, parseColour } from './contrast';

describe('contrastRatio', () => {
  it.each([
    ['#ffffff', '#000000', 21],
    ['rgb(0, 0, 0)', 'rgb(0, 0, 0)', 1],
    // The urgent pin's old light-theme number, and the one that replaced it.
    ['#1b0f0c', '#b03a2a', 3.11],
    ['#fffdf8', '#b03a2a', 5.93],
    // Half-see-through text lies over its ground first.
    ['rgba(255, 255, 255, 0.5)', '#000000', 5.28],
    ['#ffffff80', 'rgb(0, 0, 0)', 5.29],
  ])('%s over %s is %d:1', (front, back, ratio) => {
    expect(contrastRatio(front, back)).toBeCloseTo(ratio, 1);
  });

  it('reads the forms computed styles give, and refuses anything else', () => {
    expect(parseColour('rgba(1, 2, 3, 0.25)')).toEqual([1, 2, 3, 0.25]);
    expect(parseColour('rgb(1 2 3 / 0.5)')).toEqual([1, 2, 3, 0.5]);
    expect(() => parseColour('red')).toThrow('not a colour: red');
  });
});
