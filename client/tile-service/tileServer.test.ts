// @vitest-environment node
import { VectorTile } from '@mapbox/vector-tile';
import { PbfReader } from 'pbf';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { mapStyle } from '../src/ui/map/mapStyle';
import { GLYPH_BORDER } from './glyphs';
import { FONT_FILES, startTileServer, type RunningTileServer } from './tileServer';

let server: RunningTileServer;
beforeAll(async () => {
  server = await startTileServer({ port: 0 });
});
afterAll(() => server.stop());

/** The tile's features by layer, as name and class. */
async function tileAt(z: number, x: number, y: number) {
  const answer = await fetch(`${server.origin}/planet/${z}/${x}/${y}.pbf`);
  if (answer.status === 204) return {};
  expect(answer.status).toBe(200);
  const tile = new VectorTile(new PbfReader(new Uint8Array(await answer.arrayBuffer())));
  const layers: Record<string, { name: unknown; class: unknown }[]> = {};
  for (const [id, layer] of Object.entries(tile.layers)) {
    layers[id] = Array.from({ length: layer.length }, (_, i) => {
      const { name, class: kind } = layer.feature(i).properties;
      return { name, class: kind };
    });
  }
  return layers;
}

/** The tile holding a point at a zoom (web Mercator). */
function tileOf(z: number, longitude: number, latitude: number): [number, number, number] {
  const n = 2 ** z;
  const rad = (latitude * Math.PI) / 180;
  const x = Math.floor(((longitude + 180) / 360) * n);
  const y = Math.floor(((1 - Math.log(Math.tan(rad) + 1 / Math.cos(rad)) / Math.PI) / 2) * n);
  return [z, x, y];
}
const DENVER = [-104.99, 39.74] as const;

describe('the loopback tile server', () => {
  it('offers TileJSON on its own origin, naming every layer and font stack the map style draws', async () => {
    const tilejson = (await (await fetch(`${server.origin}/planet`)).json()) as {
      tiles: string[];
      vector_layers: { id: string }[];
    };
    expect(tilejson.tiles).toEqual([`${server.origin}/planet/{z}/{x}/{y}.pbf`]);
    const style = mapStyle('dark');
    const drawn = style.layers.flatMap((l) =>
      'source' in l && l.source === 'omt' && 'source-layer' in l ? [l['source-layer']] : [],
    );
    expect(tilejson.vector_layers.map((l) => l.id).sort()).toEqual([...new Set(drawn)].sort());
    const stacks = new Set(
      style.layers.flatMap((l) =>
        l.type === 'symbol' && Array.isArray(l.layout?.['text-font'])
          ? (l.layout['text-font'] as string[])
          : [],
      ),
    );
    expect([...stacks].sort()).toEqual(Object.keys(FONT_FILES).sort());
  });

  it.each([
    // The region seen whole: cities only; closer in, towns; at street level, villages too.
    [5, 'Denver', 'city', ['village']],
    [8, 'Aurora', 'city', ['village']],
    [8, 'Parker', 'town', ['village']],
    [11, 'Denver', 'city', []],
  ])('zoom %i around Denver holds %s as a %s, and no %j', async (z, name, kind, absent) => {
    const layers = await tileAt(...tileOf(z, ...DENVER));
    expect(layers.place).toContainEqual({ name, class: kind });
    for (const missing of absent) expect(layers.place?.some((p) => p.class === missing)).toBe(false);
  });

  it("labels the airports the stand-in service knows, and serves nothing outside the map's zooms", async () => {
    const layers = await tileAt(...tileOf(9, -104.8493, 39.5701));
    expect(layers.aerodrome_label).toContainEqual({ name: 'Centennial', class: 'public' });
    expect((await fetch(`${server.origin}/planet/15/0/0.pbf`)).status).toBe(204);
    expect((await fetch(`${server.origin}/planet/2/4/0.pbf`)).status).toBe(204);
    expect((await fetch(`${server.origin}/planet/1/0/0.pbf`, { method: 'POST' })).status).toBe(405);
    expect((await fetch(`${server.origin}/elsewhere`)).status).toBe(404);
  });

  it('draws glyphs as distance fields: inside above the edge value, the border below it', async () => {
    const answer = await fetch(`${server.origin}/fonts/Noto%20Sans%20Bold/0-255.pbf`);
    expect(answer.status).toBe(200);
    const glyphs: { id: number; bitmap: Uint8Array; width: number; height: number; advance: number }[] = [];
    new PbfReader(new Uint8Array(await answer.arrayBuffer())).readFields((tag, _, stack) => {
      if (tag !== 1) return;
      stack.readMessage((field, __, g) => {
        if (field !== 3) return;
        const glyph = { id: 0, bitmap: new Uint8Array(0) as Uint8Array, width: 0, height: 0, advance: 0 };
        g.readMessage((f, ___, p) => {
          if (f === 1) glyph.id = p.readVarint();
          else if (f === 2) glyph.bitmap = p.readBytes();
          else if (f === 3) glyph.width = p.readVarint();
          else if (f === 4) glyph.height = p.readVarint();
          else if (f === 7) glyph.advance = p.readVarint();
        }, null);
        glyphs.push(glyph);
      }, null);
    }, null);
    const ids = glyphs.map((g) => g.id);
    expect(ids).toEqual(expect.arrayContaining([32, 65, 97, 233]));
    const space = glyphs.find((g) => g.id === 32)!;
    expect(space).toMatchObject({ width: 0, height: 0, bitmap: new Uint8Array(0) });
    expect(space.advance).toBeGreaterThan(0);
    const l = glyphs.find((g) => g.id === 'l'.codePointAt(0))!;
    const w = l.width + 2 * GLYPH_BORDER;
    expect(l.bitmap.length).toBe(w * (l.height + 2 * GLYPH_BORDER));
    const middle = Math.floor((l.height + 2 * GLYPH_BORDER) / 2) * w + Math.floor(w / 2);
    expect(l.bitmap[middle]).toBeGreaterThan(191);
    expect(Math.max(...l.bitmap.slice(0, w))).toBeLessThan(191);
  });

  it.each([
    ['/fonts/Comic%20Sans/0-255.pbf'],
    ['/fonts/Noto%20Sans%20Regular/1-256.pbf'],
    ['/fonts/Noto%20Sans%20Regular/0-511.pbf'],
    ['/fonts/Noto%20Sans%20Regular/65536-65791.pbf'],
    ['/fonts/%E0%A4%A/0-255.pbf'],
  ])('refuses the glyph address %s', async (path) => {
    expect((await fetch(`${server.origin}${path}`)).status).toBeGreaterThanOrEqual(400);
  });
});
