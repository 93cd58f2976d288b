// The cascade layers: declared once by the entry sheet in the build's order, every sheet of the
// client placed in one, so no rule's win depends on which lazy chunk's CSS arrived last.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { ENTRY_SHEET, inLayer, layerOf, STYLE_LAYERS } from '../../../style-layers';

const sheets = readdirSync(resolve('src'), { recursive: true, encoding: 'utf8' })
  .filter((file) => file.endsWith('.css'))
  .map((file) => join('src', file));
const entry = readFileSync(resolve(ENTRY_SHEET), 'utf8');

describe('cascade layers', () => {
  it('the entry sheet declares them once, in the build’s order, before anything else', () => {
    const declarations = [...entry.matchAll(/@layer ([^;{]+);/g)].map((m) => m[1].split(/,\s*/));
    expect(declarations).toEqual([[...STYLE_LAYERS]]);
    expect(entry.indexOf('@layer')).toBeLessThan(entry.indexOf('@import'));
  });

  it('every import of the entry sheet names its layer, the shared classes after the tokens', () => {
    const imports = [...entry.matchAll(/@import '([^']+)'(.*);/g)];
    expect(imports.length).toBeGreaterThan(0);
    for (const [, file, rest] of imports) expect(rest, file).toMatch(/^ layer\((base|ui)\)$/);
    const layerOfImport = (file: string) => imports.find(([, f]) => f === file)?.[2];
    expect(layerOfImport('./tokens.css')).toBe(' layer(base)');
    expect(layerOfImport('./motion.css')).toBe(' layer(ui)');
  });

  it.each(sheets.filter((file) => !file.startsWith(join('src', 'ui', 'styles'))))(
    '%s has its room’s layer and no import a block could not hold',
    (file) => {
      const layer = layerOf(resolve(file));
      expect(layer).not.toBeNull();
      expect(readFileSync(resolve(file), 'utf8')).not.toMatch(/@import/);
    },
  );

  it.each([
    ['/w/client/src/desk/desk.css', 'rooms.desk.desk'],
    ['/w/client/src/desk/deskAdmin.css', 'rooms.desk.deskAdmin'],
    ['/w/client/src/account/ledger/ledger.css', 'account.ledger'],
    ['/w/client/src/job/money/jobMoney.css?used', 'rooms.job.jobMoney'],
    ['/w/client/node_modules/maplibre-gl/dist/maplibre-gl.css', 'library'],
    [`/w/client/${ENTRY_SHEET}`, null],
  ])('%s goes in %s', (file, layer) => {
    expect(layerOf(file)).toBe(layer);
  });

  it('the account’s pages win over the desk’s families they use, whichever came last', () => {
    expect(STYLE_LAYERS.indexOf('account')).toBeGreaterThan(STYLE_LAYERS.indexOf('rooms.desk'));
    expect(STYLE_LAYERS.indexOf('library')).toBe(0);
  });

  it('refuses a sheet outside every room or without its place in the room, and wraps a sheet in its block', () => {
    expect(() => layerOf('/w/client/src/app/frame.css')).toThrow('no cascade layer');
    expect(() => layerOf('/w/client/src/desk/new.css')).toThrow('no place for the style sheet');
    expect(inLayer('.a{color:red}', 'library')).toBe('@layer library {\n.a{color:red}\n}\n');
  });

  // Two sheets of one room may be in one chunk or in two, and either may arrive first: each
  // declares the room's whole order before its block, so the first to arrive sets that order.
  it('a room’s sheet declares the order of all the room’s sheets before its own block', () => {
    expect(inLayer('.audit-row{align-items:stretch}', 'rooms.desk.deskAdmin')).toBe(
      '@layer rooms.desk.desk, rooms.desk.deskAdmin, rooms.desk.casework, rooms.desk.people;\n' +
        '@layer rooms.desk.deskAdmin {\n.audit-row{align-items:stretch}\n}\n',
    );
  });
});
