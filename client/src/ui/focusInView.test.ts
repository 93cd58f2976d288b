import { describe, expect, it } from 'vitest';
import { scrollToClear } from './focusInView';

describe('scrollToClear', () => {
  // A 450 px window with 88 px taken by the bottom bar and 10 px by the top.
  it.each([
    ['clear of both bars', 100, 140, 0],
    ['half under the bottom bar', 340, 400, 38],
    ['wholly under the bottom bar', 380, 420, 58],
    ['above the top edge', -30, 10, -40],
    ['under the top padding', 5, 45, -5],
    ['taller than the room left: its top goes to the top edge', 200, 600, 190],
  ])('a box %s scrolls by the right amount', (_, top, bottom, by) => {
    expect(scrollToClear(top, bottom, 450, 10, 88)).toBe(by);
  });
});
