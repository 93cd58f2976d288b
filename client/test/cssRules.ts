// A small reader of the client's style sheets for checks over their rules: each rule's selector,
// its declarations and the at-rules around it, and colour values resolved per theme against the
// tokens (custom properties, hex colours, `transparent`, `color-mix` in sRGB and gradients).
import { type Theme } from './tokenContrast';

export interface CssRule {
  selector: string;
  /** The at-rules the rule sits in, outermost first ("@media (max-width: 640px)"). */
  within: string[];
  declarations: Record<string, string>;
}

/** The style rules of a sheet, in order; comments dropped, keyframes and font faces left out. */
export function cssRules(css: string): CssRule[] {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  const rules: CssRule[] = [];
  const within: string[] = [];
  let start = 0;
  for (let at = 0; at < text.length; at++) {
    const ch = text[at];
    if (ch === '{') {
      const prelude = text.slice(start, at).trim();
      start = at + 1;
      if (prelude.startsWith('@')) {
        within.push(prelude);
        continue;
      }
      const end = text.indexOf('}', at);
      if (!within.some((w) => /^@(keyframes|font-face)/.test(w)) && !prelude.startsWith('@font-face'))
        rules.push({
          selector: prelude.replace(/\s+/g, ' '),
          within: [...within],
          declarations: parse(text.slice(at + 1, end)),
        });
      at = end;
      start = end + 1;
    } else if (ch === '}') {
      within.pop();
      start = at + 1;
    } else if (ch === ';' && text.slice(start, at).trim().startsWith('@')) {
      start = at + 1;
    }
  }
  return rules;
}

function parse(block: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const part of splitTop(block, ';')) {
    const colon = part.indexOf(':');
    if (colon > 0)
      out[part.slice(0, colon).trim()] = part
        .slice(colon + 1)
        .replace(/!important/, '')
        .trim();
  }
  return out;
}

/** Splits at the separator outside parentheses. */
export function splitTop(text: string, separator: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let start = 0;
  for (let at = 0; at < text.length; at++) {
    if (text[at] === '(') depth++;
    else if (text[at] === ')') depth--;
    else if (text[at] === separator && depth === 0) {
      parts.push(text.slice(start, at));
      start = at + 1;
    }
  }
  parts.push(text.slice(start));
  return parts.map((p) => p.trim()).filter(Boolean);
}

export type Rgba = [number, number, number, number];

const hex = (value: string): Rgba | null => {
  let d = /^#([0-9a-f]{3,8})$/i.exec(value)?.[1];
  if (!d || ![3, 4, 6, 8].includes(d.length)) return null;
  if (d.length <= 4) d = [...d].map((c) => c + c).join('');
  const byte = (i: number) => parseInt(d.slice(i, i + 2), 16);
  return [byte(0), byte(2), byte(4), d.length === 8 ? byte(6) / 255 : 1];
};

/**
 * A colour value resolved in a theme: one colour, or null when it cannot be told from the sheet
 * alone (`inherit`, `currentColor`, a property set elsewhere).
 */
export function resolveColour(value: string, tokens: Record<string, string>): Rgba | null {
  const v = value.trim();
  if (v === 'transparent' || v === 'none') return [0, 0, 0, 0];
  const variable = /^var\(--([\w-]+)(?:,\s*(.+))?\)$/.exec(v);
  if (variable) {
    const token = tokens[variable[1]];
    if (token !== undefined) return resolveColour(token, tokens);
    return variable[2] ? resolveColour(variable[2], tokens) : null;
  }
  const mix = /^color-mix\(in srgb,\s*(.+)\)$/.exec(v);
  if (mix) {
    const [a, b] = splitTop(mix[1], ',').map((part) => {
      const m = /^(.*?)(?:\s+(\d+(?:\.\d+)?)%)?$/.exec(part)!;
      return { colour: resolveColour(m[1], tokens), share: m[2] === undefined ? null : Number(m[2]) / 100 };
    });
    if (!a?.colour || !b?.colour) return null;
    const wa = a.share ?? (b.share === null ? 0.5 : 1 - b.share);
    const wb = 1 - wa;
    const alpha = a.colour[3] * wa + b.colour[3] * wb;
    if (alpha === 0) return [0, 0, 0, 0];
    const channel = (i: number) =>
      (a.colour![i] * a.colour![3] * wa + b.colour![i] * b.colour![3] * wb) / alpha;
    return [channel(0), channel(1), channel(2), alpha];
  }
  return hex(v);
}

/**
 * The colours a background can show behind text, bottom layer last as CSS writes them: for a
 * gradient over a colour, that colour alone and each of the gradient's stops laid over it. Null
 * when a layer cannot be resolved (an image, a property set elsewhere).
 */
export function backgroundColours(value: string, tokens: Record<string, string>): Rgba[][] | null {
  const layers = splitTop(value, ',');
  const bottom = layers.pop()!;
  const base = resolveColour(bottom.replace(/\s+(no-repeat|border-box|padding-box)$/, ''), tokens);
  if (!base) return null;
  const stops: Rgba[] = [];
  for (const layer of layers) {
    const gradient = /^(?:repeating-)?(?:linear|radial)-gradient\((.*)\)/.exec(layer);
    if (!gradient) return null;
    for (const part of splitTop(gradient[1], ',')) {
      const colour = resolveColour(part.replace(/\s+[\d.]+(%|px|deg)?(\s+[\d.]+(%|px))?$/, ''), tokens);
      if (colour) stops.push(colour);
    }
  }
  return [[base], ...stops.map((stop) => [base, stop])];
}

/** Colours laid bottom up over an opaque ground. */
export function over(ground: Rgba, ...layers: Rgba[]): Rgba {
  return layers.reduce<Rgba>(
    ([r, g, b], [tr, tg, tb, a]) => [tr * a + r * (1 - a), tg * a + g * (1 - a), tb * a + b * (1 - a), 1],
    ground,
  );
}

export type { Theme };
