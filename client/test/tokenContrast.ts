// Colour arithmetic over the style tokens, for contrast checks: the tokens of each theme read from
// the sheet, colours laid over one another, and the contrast ratio of two colours.

export type Theme = 'dark' | 'light';
type Rgba = [number, number, number, number];

function declarations(block: string): Record<string, string> {
  const tokens: Record<string, string> = {};
  for (const [, name, value] of block.matchAll(/--([\w-]+):\s*([^;]+);/g)) tokens[name] = value.trim();
  return tokens;
}

/** Each theme's tokens: dark from `:root`, light from `:root[data-theme='light']` over dark. */
export function themeTokens(css: string): Record<Theme, Record<string, string>> {
  const block = (selector: RegExp) => {
    const found = selector.exec(css);
    if (!found) throw new Error(`no ${String(selector)} block in the tokens`);
    return declarations(found[1]);
  };
  const dark = block(/:root\s*\{([^}]*)\}/);
  return { dark, light: { ...dark, ...block(/:root\[data-theme='light'\]\s*\{([^}]*)\}/) } };
}

/** "#rgb", "#rrggbb" or "#rrggbbaa" as red, green, blue (0-255) and alpha (0-1). */
export function parseHex(hex: string): Rgba {
  let digits = hex.replace(/^#/, '');
  if (!/^([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(digits)) throw new Error(`not a hex colour: ${hex}`);
  if (digits.length === 3) digits = [...digits].map((d) => d + d).join('');
  const byte = (at: number) => parseInt(digits.slice(at, at + 2), 16);
  return [byte(0), byte(2), byte(4), digits.length === 8 ? byte(6) / 255 : 1];
}

/** Colours from the bottom up, each laid over the ones below; the bottom one must be opaque. */
export function layered(...bottomUp: string[]): Rgba {
  const [first, ...rest] = bottomUp.map(parseHex);
  if (!first || first[3] !== 1) throw new Error('the bottom colour must be opaque');
  return rest.reduce<Rgba>(
    ([r, g, b], [tr, tg, tb, a]) => [tr * a + r * (1 - a), tg * a + g * (1 - a), tb * a + b * (1 - a), 1],
    first,
  );
}

function luminance([r, g, b]: Rgba): number {
  const channel = (v: number) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

/** The contrast ratio of two opaque colours, from 1 to 21. */
export function contrastRatio(a: Rgba, b: Rgba): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}
