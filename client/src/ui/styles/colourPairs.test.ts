// Every text colour the style sheets set on a background of their own stands out from it in both
// themes: 4.5:1, or 3:1 for large text (24 px, or 18.66 px bold). A translucent background counts
// over the page and over a card, a gradient at each of its colours, and the weakest pair decides.
// Colours come from the tokens alone: no colour is written out anywhere else.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { backgroundColours, cssRules, over, resolveColour, type Rgba } from '../../../test/cssRules';
import { contrastRatio, themeTokens, type Theme } from '../../../test/tokenContrast';

const TOKENS_FILE = join('src', 'ui', 'styles', 'tokens.css');
const sheets = readdirSync(resolve('src'), { recursive: true, encoding: 'utf8' })
  .filter((file) => file.endsWith('.css'))
  .map((file) => join('src', file));
const tokens = themeTokens(readFileSync(resolve(TOKENS_FILE), 'utf8'));
const THEMES: Theme[] = ['dark', 'light'];
const TEXT_MINIMUM = 4.5;
const LARGE_TEXT_MINIMUM = 3;

const isLarge = (declarations: Record<string, string>) => {
  const size = Number(/^([\d.]+)px$/.exec(declarations['font-size'] ?? '')?.[1] ?? 0);
  const weight = declarations['font-weight'];
  const bold = weight === 'bold' || Number(weight) >= 700;
  return size >= 24 || (bold && size >= 18.66);
};

/** The weakest contrast of the rule's text on its background in a theme; null when not told. */
function weakest(declarations: Record<string, string>, theme: Theme): number | null {
  const t = tokens[theme];
  const text = resolveColour(declarations.color, t);
  const backgrounds = backgroundColours(declarations['background-color'] ?? declarations.background, t);
  if (!text || !backgrounds) return null;
  const grounds: Rgba[] = ['canvas', 'surface'].map((g) => resolveColour(`var(--${g})`, t)!);
  let least = Infinity;
  for (const ground of grounds)
    for (const layers of backgrounds) {
      const behind = over(ground, ...layers);
      least = Math.min(least, contrastRatio(over(behind, text), behind));
    }
  return least;
}

const pairs = sheets.flatMap((file) =>
  cssRules(readFileSync(resolve(file), 'utf8'))
    .filter(({ declarations: d }) => d.color && (d.background || d['background-color']))
    .map((rule) => ({ file, ...rule })),
);

describe('text on the backgrounds the sheets set', () => {
  it('finds the pairs, the unread badge among them', () => {
    expect(pairs.length).toBeGreaterThan(40);
    expect(pairs.map((p) => p.selector)).toContain('.unread');
  });

  it.each(THEMES)('stands out by 4.5:1 (3:1 when large) in the %s theme', (theme) => {
    const failing = pairs.flatMap(({ file, selector, within, declarations }) => {
      const ratio = weakest(declarations, theme);
      const minimum = isLarge(declarations) ? LARGE_TEXT_MINIMUM : TEXT_MINIMUM;
      return ratio !== null && ratio < minimum
        ? [`${file} ${[...within, selector].join(' ')}: ${ratio.toFixed(2)}:1`]
        : [];
    });
    expect(failing).toEqual([]);
  });
});

describe('colour literals', () => {
  const LITERAL =
    /#[0-9a-f]{3,8}\b|\b(?:rgba?|hsla?|hwb|lab|lch|oklch|oklab)\(|\b(?:white|black|red|green|blue|gray|grey)\b(?!-)/i;
  it.each(sheets.filter((file) => file !== TOKENS_FILE))(
    '%s writes no colour but through a token',
    (file) => {
      const lines = readFileSync(resolve(file), 'utf8')
        .replace(/\/\*[\s\S]*?\*\//g, (comment) => comment.replace(/[^\n]/g, ' '))
        .split('\n')
        .flatMap((line, i) => (LITERAL.test(line) ? [`${i + 1}: ${line.trim()}`] : []));
      expect(lines).toEqual([]);
    },
  );
});

describe('the photo viewer', () => {
  const viewer = cssRules(readFileSync(resolve('src/job/page/jobPage.css'), 'utf8')).find(
    (rule) => rule.selector === '.photo-viewer',
  )!;
  it.each(THEMES)('hides the page under it in the %s theme: its backdrop is opaque', (theme) => {
    expect(resolveColour(viewer.declarations.background, tokens[theme])?.[3]).toBe(1);
  });
});
