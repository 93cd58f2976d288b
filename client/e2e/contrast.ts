// Contrast of what the page draws, read from computed styles: text inside map markers (which the
// accessibility checker cannot see over a map canvas) and the boundaries of controls.
import type { Page } from 'playwright-core';

export type Rgba = readonly [number, number, number, number];

/** Parses the colours computed styles give: "rgb(r, g, b)", "rgba(r, g, b, a)" and "#rrggbb(aa)". */
export function parseColour(text: string): Rgba {
  const hex = /^#([0-9a-f]{6})([0-9a-f]{2})?$/i.exec(text.trim());
  if (hex) {
    const n = parseInt(hex[1], 16);
    return [(n >> 16) & 255, (n >> 8) & 255, n & 255, hex[2] ? parseInt(hex[2], 16) / 255 : 1];
  }
  const rgb = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)(?:[\s,/]+([\d.]+))?\s*\)$/.exec(text.trim());
  if (!rgb) throw new Error(`not a colour: ${text}`);
  return [Number(rgb[1]), Number(rgb[2]), Number(rgb[3]), rgb[4] === undefined ? 1 : Number(rgb[4])];
}

/** A colour with its alpha laid over an opaque one. */
function over(top: Rgba, under: Rgba): Rgba {
  const a = top[3];
  return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a)).concat(1) as unknown as Rgba;
}

function luminance([r, g, b]: Rgba): number {
  const linear = (c: number) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** The contrast ratio of a colour over a background (WCAG's formula), from 1 to 21. */
export function contrastRatio(front: string, back: string): number {
  const background = parseColour(back);
  const a = luminance(over(parseColour(front), background));
  const b = luminance(background);
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

export const TEXT_CONTRAST = 4.5;
export const BOUNDARY_CONTRAST = 3;

/**
 * The problems of the map markers on the page: a jobs-map pin's number under 4.5:1 against its
 * fill, or its edge (the fill, or a border of 2 px or more) under 3:1 against the map's ground; the
 * aircraft pin's glyph under 3:1 against its fill. Empty when all pass.
 */
export async function markerContrastProblems(page: Page): Promise<string[]> {
  const { ground, markers } = await page.evaluate(() => ({
    ground: getComputedStyle(document.documentElement).getPropertyValue('--map-ground').trim(),
    markers: [...document.querySelectorAll('.jobs-map-pin, .street-map-pin.aircraft')].map((el) => {
      const style = getComputedStyle(el);
      const glyph = el.querySelector('svg');
      return {
        name: `${el.className} "${el.getAttribute('aria-label')}"`,
        jobs: el.classList.contains('jobs-map-pin'),
        colour: style.color,
        fill: style.backgroundColor,
        border: parseFloat(style.borderTopWidth) >= 2 ? style.borderTopColor : null,
        glyph: glyph ? getComputedStyle(glyph).fill : null,
      };
    }),
  }));
  const problems: string[] = [];
  for (const marker of markers) {
    if (marker.jobs) {
      const text = contrastRatio(marker.colour, marker.fill);
      if (text < TEXT_CONTRAST) problems.push(`${marker.name}: number ${text.toFixed(2)}:1`);
      const edge = Math.max(
        contrastRatio(marker.fill, ground),
        marker.border ? contrastRatio(marker.border, ground) : 0,
      );
      if (edge < BOUNDARY_CONTRAST) problems.push(`${marker.name}: edge on the map ${edge.toFixed(2)}:1`);
    } else if (marker.glyph) {
      const glyph = contrastRatio(marker.glyph, marker.fill);
      if (glyph < BOUNDARY_CONTRAST) problems.push(`${marker.name}: glyph ${glyph.toFixed(2)}:1`);
    }
  }
  if (!markers.some((m) => m.jobs)) problems.push('no jobs-map pin to check');
  return problems;
}

/** The focused control's ring: at least 2 px of outline at 3:1 against the page. Null when it is so. */
export async function focusRingProblem(page: Page): Promise<string | null> {
  const ring = await page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    const style = getComputedStyle(el);
    return {
      name: `${el.tagName.toLowerCase()}[type=${el.getAttribute('type')}]`,
      style: style.outlineStyle,
      width: parseFloat(style.outlineWidth),
      colour: style.outlineColor,
      page: getComputedStyle(document.body).backgroundColor,
    };
  });
  if (!ring) return 'nothing has the focus';
  if (ring.style === 'none' || ring.width < 2) return `${ring.name}: a ${ring.width} px ${ring.style} ring`;
  const contrast = contrastRatio(ring.colour, ring.page);
  return contrast < BOUNDARY_CONTRAST ? `${ring.name}: its ring is ${contrast.toFixed(2)}:1` : null;
}
