// The boundary of every text field stands out from the page around it by at least 3:1, in both
// themes, on every ground a field sits on.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { contrastRatio, layered, parseHex, themeTokens, type Theme } from '../../../test/tokenContrast';

const tokens = themeTokens(readFileSync(join(__dirname, 'tokens.css'), 'utf8'));
const CONTROL_BOUNDARY_MINIMUM = 3;
/** The grounds a field is drawn on: the page, a card or panel, and a row under the pointer. */
const GROUNDS = ['canvas', 'surface', 'surface-hover'] as const;

describe('colour arithmetic', () => {
  it.each([
    ['#000', '#fff', 21],
    ['#777777', '#ffffff', 4.48],
    ['#0b1420', '#0b1420', 1],
  ])('%s against %s is %d:1', (a, b, ratio) => {
    expect(contrastRatio(parseHex(a), parseHex(b))).toBeCloseTo(ratio, 2);
  });

  it('lays a translucent colour over an opaque one', () => {
    expect(layered('#ffffff', '#00000080')).toEqual(
      [127, 127, 127, 1].map((v, i) => (i < 3 ? expect.closeTo(v, 0) : v)),
    );
    expect(() => layered('#ffffff80', '#000')).toThrow('opaque');
  });
});

describe.each<Theme>(['dark', 'light'])('field boundaries in the %s theme', (theme) => {
  const t = tokens[theme];
  it.each(GROUNDS)('stand out from the %s by 3:1', (ground) => {
    const page = layered(t[ground]);
    // The line is drawn over the field's own fill; count it over the bare page too, whichever is weaker.
    const overFill = layered(t[ground], t.field, t['field-line']);
    const overPage = layered(t[ground], t['field-line']);
    expect(Math.min(contrastRatio(overFill, page), contrastRatio(overPage, page))).toBeGreaterThanOrEqual(
      CONTROL_BOUNDARY_MINIMUM,
    );
  });
});
