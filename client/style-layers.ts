// The cascade layers of the client's style sheets, so that which rule wins never depends on the
// order in which lazy chunks bring their CSS. The entry sheet (src/ui/styles/index.css) declares
// the order once and puts the shared files in `base` and `ui`; the build puts every other sheet in
// its floor's layer by where it sits: a room's family in that room's layer, the map library's own
// sheet under all of ours. A later layer wins over an earlier one whatever the selectors' weight,
// so the account's pages refine the desk's families they use, and the desk those of the job page.
import { sep } from 'node:path';

export const STYLE_LAYERS = [
  'library',
  'base',
  'ui',
  'rooms.work',
  'rooms.job',
  'rooms.help',
  'rooms.desk',
  'account',
] as const;
export type StyleLayer = (typeof STYLE_LAYERS)[number];

/** The entry sheet, which holds the declaration and layers its own imports. */
export const ENTRY_SHEET = 'src/ui/styles/index.css';

/**
 * The layer of a style sheet, by its path (any separator); null for the entry sheet. A sheet
 * that none of the rules places is an error, so that a new one is given its layer on purpose.
 */
export function layerOf(file: string): StyleLayer | null {
  const path = file.split(sep).join('/').replace(/\?.*$/, '');
  if (path.endsWith(`/${ENTRY_SHEET}`)) return null;
  if (path.includes('/node_modules/maplibre-gl/')) return 'library';
  const room = /\/src\/(\w+)\//.exec(path)?.[1];
  if (room === 'account') return 'account';
  const layer = `rooms.${room}`;
  if ((STYLE_LAYERS as readonly string[]).includes(layer)) return layer as StyleLayer;
  throw new Error(`no cascade layer for the style sheet ${file}: give its folder one in style-layers.ts`);
}

/** A sheet's text inside its layer's block. */
export function inLayer(css: string, layer: StyleLayer): string {
  return `@layer ${layer} {\n${css}\n}\n`;
}
