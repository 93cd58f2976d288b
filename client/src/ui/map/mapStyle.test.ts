import { validateStyleMin } from '@maplibre/maplibre-gl-style-spec';
import type { LayerSpecification } from 'maplibre-gl';
import { afterEach, describe, expect, it } from 'vitest';
import { DARK_MAP_PALETTE, LIGHT_MAP_PALETTE, MAP_ATTRIBUTION_HTML, mapStyle, pinsGeoJson } from './mapStyle';

const aircraft = { latitude: 39.57, longitude: -104.85, label: 'KAPA' };
const mechanic = { latitude: 39.7, longitude: -104.9, label: 'Dana' };

const LAYER_ORDER = [
  'ground',
  'residential',
  'wood',
  'grass',
  'park',
  'water',
  'waterway',
  'aeroway-area',
  'runway',
  'taxiway',
  'building',
  'road-minor',
  'road-tertiary',
  'road-secondary',
  'road-major-edge',
  'road-motorway-edge',
  'road-major',
  'road-motorway',
  'pin-link',
  'road-name',
  'airport-name',
  'place-small',
  'place-town',
  'place-city',
  'pin-label',
];

function layer(style: ReturnType<typeof mapStyle>, id: string): LayerSpecification {
  const found = style.layers.find((l) => l.id === id);
  if (!found) throw new Error(`no layer ${id}`);
  return found;
}

describe('mapStyle', () => {
  afterEach(() => {
    delete document.documentElement.dataset.theme;
  });

  it.each(['dark', 'light'] as const)('is a valid style in the %s theme, with and without pins', (theme) => {
    for (const pins of [pinsGeoJson(), pinsGeoJson(aircraft), pinsGeoJson(aircraft, mechanic)]) {
      const style = mapStyle(theme, pins);
      expect(validateStyleMin(style)).toEqual([]);
      expect(style.layers.map((l) => l.id)).toEqual(LAYER_ORDER);
    }
  });

  it.each([
    ['dark', DARK_MAP_PALETTE],
    ['light', LIGHT_MAP_PALETTE],
  ] as const)('draws every colour of the %s palette and no other colour', (theme, palette) => {
    const text = JSON.stringify(mapStyle(theme));
    const used = new Set(text.match(/#[0-9a-f]{6}/g));
    expect(used).toEqual(new Set(Object.values(palette)));
  });

  it.each([
    [undefined, '#121822'],
    ['dark', '#121822'],
    ['light', '#efeadf'],
    ['sepia', '#121822'],
  ])('without arguments follows the page attribute %s', (attribute, ground) => {
    if (attribute) document.documentElement.dataset.theme = attribute;
    const style = mapStyle();
    expect(layer(style, 'ground')).toMatchObject({ paint: { 'background-color': ground } });
    expect(style.sources.pins).toEqual({
      type: 'geojson',
      data: { type: 'FeatureCollection', features: [] },
    });
  });

  it('reads tiles and glyphs from the tile server', () => {
    const style = mapStyle('dark');
    expect(style.sources.omt).toEqual({ type: 'vector', url: 'http://127.0.0.1:47802/planet' });
    expect(style.glyphs).toBe('http://127.0.0.1:47802/fonts/{fontstack}/{range}.pbf');
    expect(layer(style, 'road-major-edge').minzoom).toBe(9);
    expect(layer(style, 'road-major').minzoom).toBeUndefined();
    expect(layer(style, 'grass')).toMatchObject({ paint: { 'fill-opacity': 0.45 } });
  });
});

describe('pinsGeoJson', () => {
  it('holds one point and no line with the aircraft only', () => {
    expect(pinsGeoJson(aircraft).features).toEqual([
      {
        type: 'Feature',
        properties: { label: 'KAPA', order: 0 },
        geometry: { type: 'Point', coordinates: [-104.85, 39.57] },
      },
    ]);
  });

  it('holds the line from the mechanic to the aircraft first, then the aircraft, then the mechanic', () => {
    const features = pinsGeoJson(aircraft, mechanic).features;
    expect(features.map((f) => [f.geometry.type, f.properties])).toEqual([
      ['LineString', {}],
      ['Point', { label: 'KAPA', order: 0 }],
      ['Point', { label: 'Dana', order: 1 }],
    ]);
    expect(features[0].geometry).toEqual({
      type: 'LineString',
      coordinates: [
        [-104.9, 39.7],
        [-104.85, 39.57],
      ],
    });
  });

  it('leaves out a missing first point and the line with it', () => {
    expect(pinsGeoJson(null, mechanic).features.map((f) => f.properties)).toEqual([
      { label: 'Dana', order: 1 },
    ]);
  });
});

describe('MAP_ATTRIBUTION_HTML', () => {
  it('links the three projects in new tabs without a referrer', () => {
    const holder = document.createElement('div');
    holder.innerHTML = MAP_ATTRIBUTION_HTML;
    const links = [...holder.querySelectorAll('a')];
    expect(links.map((a) => a.textContent)).toEqual([
      'OpenFreeMap',
      '© OpenMapTiles',
      '© OpenStreetMap contributors',
    ]);
    expect(links.every((a) => a.target === '_blank' && a.rel.split(' ').includes('noreferrer'))).toBe(true);
    expect(links.every((a) => a.href.startsWith('https://'))).toBe(true);
    expect(links[2].href).toContain('openstreetmap.org/copyright');
    expect(holder.textContent).toBe('OpenFreeMap · © OpenMapTiles · © OpenStreetMap contributors');
  });
});
