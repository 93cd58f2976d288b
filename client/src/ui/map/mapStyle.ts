// The one map style every map of the client uses: street maps over OpenMapTiles-schema vector
// tiles, in a dark or a light palette matching the theme, with a small source for the client's pins.
import type { FeatureCollection, LineString, Point, Position } from 'geojson';
import type {
  DataDrivenPropertyValueSpecification,
  ExpressionSpecification,
  FilterSpecification,
  LayerSpecification,
  StyleSpecification,
  SymbolLayerSpecification,
} from 'maplibre-gl';
import { TILE_SERVER } from '../../core/deployment';
import { documentTheme, type ResolvedTheme } from '../theme';

export interface MapPalette {
  ground: string;
  residential: string;
  park: string;
  wood: string;
  water: string;
  building: string;
  aeroway: string;
  runway: string;
  minor: string;
  street: string;
  major: string;
  motorway: string;
  casing: string;
  label: string;
  labelSoft: string;
  roadLabel: string;
  halo: string;
  airport: string;
  link: string;
}

export const DARK_MAP_PALETTE: Readonly<MapPalette> = Object.freeze({
  ground: '#121822',
  residential: '#141b26',
  park: '#13271d',
  wood: '#12241b',
  water: '#0d2034',
  building: '#1a2230',
  aeroway: '#222a38',
  runway: '#3a4354',
  minor: '#222b3a',
  street: '#2a3445',
  major: '#364057',
  motorway: '#4d5770',
  casing: '#0c111a',
  label: '#d5dae3',
  labelSoft: '#8f98a8',
  roadLabel: '#7f8899',
  halo: '#0b1019',
  airport: '#c9a86a',
  link: '#e6e9ef',
});

export const LIGHT_MAP_PALETTE: Readonly<MapPalette> = Object.freeze({
  ground: '#efeadf',
  residential: '#ebe5d9',
  park: '#d7e3cc',
  wood: '#cfddc4',
  water: '#bed5e5',
  building: '#e3dccd',
  aeroway: '#e1dacb',
  runway: '#c9c1b0',
  minor: '#f9f6ef',
  street: '#ffffff',
  major: '#ffffff',
  motorway: '#f7ead0',
  casing: '#d8cdb4',
  label: '#2a3342',
  labelSoft: '#6b7380',
  roadLabel: '#7a828f',
  halo: '#fbf8f1',
  airport: '#7a5a22',
  link: '#1b2433',
});

/** The icon the pin labels use; the map views add it as a transparent image (see streetMap). */
export const PIN_ROOM_IMAGE = 'pin-room';
export const REGULAR_FONT = ['Noto Sans Regular'];
export const BOLD_FONT = ['Noto Sans Bold'];
export const NAME_FIELD: ExpressionSpecification = ['coalesce', ['get', 'name:latin'], ['get', 'name']];

const attributionLink = (href: string, text: string) =>
  `<a href="${href}" target="_blank" rel="noopener noreferrer">${text}</a>`;

export const MAP_ATTRIBUTION_HTML = [
  attributionLink('https://openfreemap.org/', 'OpenFreeMap'),
  attributionLink('https://openmaptiles.org/', '© OpenMapTiles'),
  attributionLink('https://www.openstreetmap.org/copyright', '© OpenStreetMap contributors'),
].join(' · ');

/** A point given to the pins source. */
export interface LabelledPoint {
  latitude: number;
  longitude: number;
  label: string;
}

export type PinsGeoJson = FeatureCollection<Point | LineString>;

/**
 * The pins source: with both points the line from the second to the first, then the first point
 * (order 0), then the second (order 1). A missing point is left out, and with it the line.
 */
export function pinsGeoJson(first?: LabelledPoint | null, second?: LabelledPoint | null): PinsGeoJson {
  const features: PinsGeoJson['features'] = [];
  const at = (p: LabelledPoint): Position => [p.longitude, p.latitude];
  if (first && second) {
    features.push({
      type: 'Feature',
      properties: {},
      geometry: { type: 'LineString', coordinates: [at(second), at(first)] },
    });
  }
  [first, second].forEach((point, order) => {
    if (point) {
      features.push({
        type: 'Feature',
        properties: { label: point.label, order },
        geometry: { type: 'Point', coordinates: at(point) },
      });
    }
  });
  return { type: 'FeatureCollection', features };
}

/** An exponential (base 1.5) width from w10 at zoom 10 to w16 at zoom 16. */
export function zoomWidth(w10: number, w16: number): ExpressionSpecification {
  return ['interpolate', ['exponential', 1.5], ['zoom'], 10, w10, 16, w16];
}

const classIn = (...classes: string[]): FilterSpecification => ['in', ['get', 'class'], ['literal', classes]];

function roadLayer(
  id: string,
  classes: string[],
  color: string,
  w10: number,
  w16: number,
  minzoom?: number,
): LayerSpecification {
  return {
    id,
    type: 'line',
    source: 'omt',
    'source-layer': 'transportation',
    ...(minzoom === undefined ? {} : { minzoom }),
    filter: classIn(...classes),
    layout: { 'line-cap': 'round', 'line-join': 'round' },
    paint: { 'line-color': color, 'line-width': zoomWidth(w10, w16) },
  };
}

function placeLayer(
  id: string,
  classes: string[],
  font: string[],
  s9: number,
  s15: number,
  color: string,
  palette: MapPalette,
  extra: SymbolLayerSpecification['layout'] = {},
  minzoom?: number,
): LayerSpecification {
  return {
    id,
    type: 'symbol',
    source: 'omt',
    'source-layer': 'place',
    ...(minzoom === undefined ? {} : { minzoom }),
    filter: classIn(...classes),
    layout: {
      'text-field': NAME_FIELD,
      'text-font': font,
      'text-size': ['interpolate', ['linear'], ['zoom'], 9, s9, 15, s15],
      'text-max-width': 7,
      'text-padding': 14,
      'symbol-sort-key': ['coalesce', ['get', 'rank'], 99] as DataDrivenPropertyValueSpecification<number>,
      ...extra,
    },
    paint: {
      'text-color': color,
      'text-halo-color': palette.halo,
      'text-halo-width': 1.2,
      'text-halo-blur': 0.4,
    },
  };
}

/** A fill of the tiles' layer `sourceLayer`. */
const fill = (id: string, sourceLayer: string, color: string, more: Partial<LayerSpecification> = {}) =>
  ({
    id,
    type: 'fill',
    source: 'omt',
    'source-layer': sourceLayer,
    ...more,
    paint: { 'fill-color': color, ...((more as { paint?: object }).paint ?? {}) },
  }) as LayerSpecification;

/** The ground: land use and cover, parks, water, the airfield's areas and strips, buildings. */
function groundLayers(p: MapPalette): LayerSpecification[] {
  return [
    { id: 'ground', type: 'background', paint: { 'background-color': p.ground } },
    fill('residential', 'landuse', p.residential, {
      filter: classIn('residential', 'suburb', 'neighbourhood'),
    }),
    fill('wood', 'landcover', p.wood, { filter: classIn('wood', 'forest') }),
    fill('grass', 'landcover', p.park, {
      filter: classIn('grass', 'farmland', 'wetland'),
      paint: { 'fill-opacity': 0.45 },
    } as Partial<LayerSpecification>),
    fill('park', 'park', p.park),
    fill('water', 'water', p.water),
    {
      id: 'waterway',
      type: 'line',
      source: 'omt',
      'source-layer': 'waterway',
      minzoom: 11,
      paint: { 'line-color': p.water, 'line-width': zoomWidth(0.8, 3) },
    },
    fill('aeroway-area', 'aeroway', p.aeroway, { filter: ['==', ['geometry-type'], 'Polygon'] }),
    {
      id: 'runway',
      type: 'line',
      source: 'omt',
      'source-layer': 'aeroway',
      filter: ['all', ['==', ['geometry-type'], 'LineString'], ['==', ['get', 'class'], 'runway']],
      paint: { 'line-color': p.runway, 'line-width': zoomWidth(2, 30) },
    },
    {
      id: 'taxiway',
      type: 'line',
      source: 'omt',
      'source-layer': 'aeroway',
      minzoom: 12,
      filter: ['all', ['==', ['geometry-type'], 'LineString'], ['==', ['get', 'class'], 'taxiway']],
      paint: { 'line-color': p.runway, 'line-width': zoomWidth(0.5, 8) },
    },
    fill('building', 'building', p.building, { minzoom: 14 }),
  ];
}

/** The roads, each class over its casing, the smaller under the larger. */
function roadLayers(p: MapPalette): LayerSpecification[] {
  return [
    roadLayer('road-minor', ['minor', 'service'], p.minor, 0.4, 7, 13),
    roadLayer('road-tertiary', ['tertiary'], p.street, 0.5, 9, 11.5),
    roadLayer('road-secondary', ['secondary'], p.street, 0.7, 10, 9.5),
    roadLayer('road-major-edge', ['primary', 'trunk'], p.casing, 1.9, 15, 9),
    roadLayer('road-motorway-edge', ['motorway'], p.casing, 2.6, 19),
    roadLayer('road-major', ['primary', 'trunk'], p.major, 1, 13),
    roadLayer('road-motorway', ['motorway'], p.motorway, 1.5, 16),
  ];
}

/** The names of roads, airports and places, the larger place over the smaller. */
function labelLayers(p: MapPalette): LayerSpecification[] {
  return [
    {
      id: 'road-name',
      type: 'symbol',
      source: 'omt',
      'source-layer': 'transportation_name',
      minzoom: 14,
      layout: {
        'symbol-placement': 'line',
        'text-field': NAME_FIELD,
        'text-font': REGULAR_FONT,
        'text-size': 10.5,
        'symbol-spacing': 320,
      },
      paint: { 'text-color': p.roadLabel, 'text-halo-color': p.halo, 'text-halo-width': 1.2 },
    },
    {
      id: 'airport-name',
      type: 'symbol',
      source: 'omt',
      'source-layer': 'aerodrome_label',
      minzoom: 10,
      layout: {
        'text-field': NAME_FIELD,
        'text-font': REGULAR_FONT,
        'text-size': 11,
        'text-max-width': 8,
        'text-padding': 10,
      },
      paint: { 'text-color': p.airport, 'text-halo-color': p.halo, 'text-halo-width': 1.2 },
    },
    placeLayer(
      'place-small',
      ['village', 'hamlet', 'suburb', 'quarter', 'neighbourhood'],
      REGULAR_FONT,
      9.5,
      11,
      p.labelSoft,
      p,
      { 'text-transform': 'uppercase', 'text-letter-spacing': 0.08 },
      11,
    ),
    placeLayer('place-town', ['town'], REGULAR_FONT, 11, 13.5, p.labelSoft, p),
    placeLayer('place-city', ['city'], BOLD_FONT, 12, 15, p.label, p, { 'text-letter-spacing': 0.01 }),
  ];
}

/** The pins' own layers: the dashed line between the two pins, and the pins with their labels. */
function pinLayers(p: MapPalette): { link: LayerSpecification; label: LayerSpecification } {
  return {
    link: {
      id: 'pin-link',
      type: 'line',
      source: 'pins',
      filter: ['==', ['geometry-type'], 'LineString'],
      layout: { 'line-cap': 'round' },
      paint: { 'line-color': p.link, 'line-opacity': 0.55, 'line-width': 1.6, 'line-dasharray': [0.1, 2.6] },
    },
    label: {
      id: 'pin-label',
      type: 'symbol',
      source: 'pins',
      filter: ['==', ['geometry-type'], 'Point'],
      layout: {
        'icon-image': PIN_ROOM_IMAGE,
        'icon-allow-overlap': true,
        'symbol-sort-key': ['get', 'order'],
        'text-field': ['get', 'label'],
        'text-font': BOLD_FONT,
        'text-size': 12,
        'text-anchor': 'top',
        'text-offset': [0, 1.5],
        'text-max-width': 9,
        'text-optional': true,
      },
      paint: { 'text-color': p.label, 'text-halo-color': p.halo, 'text-halo-width': 1.6 },
    },
  };
}

/** Every layer, bottom first: the pins' link lies under the names, the pins over everything. */
function layers(p: MapPalette): LayerSpecification[] {
  const pins = pinLayers(p);
  return [...groundLayers(p), ...roadLayers(p), pins.link, ...labelLayers(p), pins.label];
}

/** The map style in the given theme (default: the page's), with the given pins. */
export function mapStyle(
  theme: ResolvedTheme = documentTheme(),
  pins: PinsGeoJson = pinsGeoJson(),
): StyleSpecification {
  const palette = theme === 'light' ? LIGHT_MAP_PALETTE : DARK_MAP_PALETTE;
  return {
    version: 8,
    sources: {
      omt: { type: 'vector', url: `${TILE_SERVER}/planet` },
      pins: { type: 'geojson', data: pins },
    },
    glyphs: `${TILE_SERVER}/fonts/{fontstack}/{range}.pbf`,
    layers: layers(palette),
  };
}
