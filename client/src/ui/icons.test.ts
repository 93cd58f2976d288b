import { describe, expect, it } from 'vitest';
import { ICON_NAMES, ICON_PATHS } from './icons';

describe('ICON_PATHS', () => {
  it('holds the 25 names in table order', () => {
    expect(ICON_NAMES).toEqual([
      'plus', 'clipboard', 'wrench', 'bell', 'user', 'plane', 'queue', 'gear', 'phone', 'chat', 'clock', 'pin',
      'check', 'shield', 'alert', 'chevronRight', 'chevronLeft', 'star', 'send', 'camera', 'card', 'receipt',
      'download', 'lifebuoy', 'document',
    ]); // prettier-ignore
  });

  it.each(ICON_NAMES)('%s is path data on the 24 grid with at most two decimals', (name) => {
    const d = ICON_PATHS[name];
    expect(d).toMatch(/^[Mm]/);
    expect(d).toMatch(/^[MmLlHhVvCcSsAaZz0-9.\s,-]+$/);
    const numbers = d.match(/-?\d*\.?\d+/g) ?? [];
    for (const n of numbers) {
      expect(n.split('.')[1]?.length ?? 0).toBeLessThanOrEqual(2);
      expect(Math.abs(Number(n))).toBeLessThanOrEqual(60); // arc radii of the send glyph included
    }
  });
});
