// The cascade layers of the client's style sheets, so that which rule wins never depends on the
// order in which lazy chunks bring their CSS. The entry sheet (src/ui/styles/index.css) declares
// the order once and puts the shared files in `base` and `ui`; the build puts every other sheet in
// its floor's layer by where it sits: a room's family in that room's layer (in a layer of its own
// there, in the room's order), the map library's own sheet under all of ours. A later layer wins over an earlier one whatever the selectors' weight,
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

/**
 * Each room's sheets, in the order their rules stack: a later sheet refines an earlier one,
 * whatever the selectors' weight and whichever chunk brought it first. Paths are under `src/`.
 */
export const ROOM_SHEETS: Readonly<Partial<Record<StyleLayer, readonly string[]>>> = {
  'rooms.work': ['work/jobBoard.css', 'work/post/postJobForm.css', 'work/aircraft/aircraft.css'],
  'rooms.job': [
    'job/money/jobMoney.css',
    'job/page/jobPage.css',
    'job/page/jobActs.css',
    'job/conversation/conversation.css',
  ],
  'rooms.help': ['help/help.css'],
  'rooms.desk': [
    'desk/desk.css',
    'desk/deskAdmin.css',
    'desk/casework/casework.css',
    'desk/people/people.css',
  ],
  account: [
    'account/work-settings/workSettings.css',
    'account/settings.css',
    'account/ledger/ledger.css',
    'account/level/levels.css',
    'account/money/money.css',
  ],
};

/** The entry sheet, which holds the declaration and layers its own imports. */
export const ENTRY_SHEET = 'src/ui/styles/index.css';

/** A sheet's own layer inside its room's: the room's layer and the sheet's name. */
const sheetLayer = (room: StyleLayer, sheet: string) => `${room}.${/([\w-]+)\.css$/.exec(sheet)![1]}`;

/**
 * The layer of a style sheet, by its path (any separator); null for the entry sheet. A room's
 * sheet has a layer of its own inside the room's, in the room's order; a sheet that none of the
 * rules places is an error, so that a new one is given its layer on purpose.
 */
export function layerOf(file: string): string | null {
  const path = file.split(sep).join('/').replace(/\?.*$/, '');
  if (path.endsWith(`/${ENTRY_SHEET}`)) return null;
  if (path.includes('/node_modules/maplibre-gl/')) return 'library';
  const inSrc = /\/src\/((\w+)\/.*)$/.exec(path);
  const room = inSrc?.[2] === 'account' ? 'account' : `rooms.${inSrc?.[2]}`;
  const sheets = ROOM_SHEETS[room as StyleLayer];
  if (!inSrc || !sheets)
    throw new Error(`no cascade layer for the style sheet ${file}: give its folder one in style-layers.ts`);
  if (!sheets.includes(inSrc[1]))
    throw new Error(
      `no place for the style sheet ${file} among its room's: add it to ROOM_SHEETS in style-layers.ts`,
    );
  return sheetLayer(room as StyleLayer, inSrc[1]);
}

/**
 * A sheet's text inside its layer's block. A room's sheet first declares the order of all the
 * room's sheets, so that whichever of them arrives first, they stack in that order.
 */
export function inLayer(css: string, layer: string): string {
  const room = (Object.keys(ROOM_SHEETS) as StyleLayer[]).find((name) => layer.startsWith(`${name}.`));
  const order = room
    ? `@layer ${ROOM_SHEETS[room]!.map((sheet) => sheetLayer(room, sheet)).join(', ')};\n`
    : '';
  return `${order}@layer ${layer} {\n${css}\n}\n`;
}
