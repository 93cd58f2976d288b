// The board map's pins as the map's own data: one clustered source of airports and the layers that
// draw them on the GPU in the pins' colours, so a board of thousands of airports costs the page no
// element per airport.
import type { FeatureCollection, Point } from 'geojson';
import type {
  ExpressionSpecification,
  FilterSpecification,
  LayerSpecification,
  SourceSpecification,
  StyleSpecification,
} from 'maplibre-gl';
import type { ResolvedTheme } from '../theme';
import type { JobsMapPin } from './jobsMapFit';
import { BOLD_FONT, mapStyle } from './mapStyle';

export const JOBS_SOURCE = 'jobs';
export const JOBS_PIN_LAYER = 'jobs-pin';
export const JOBS_CLUSTER_LAYER = 'jobs-cluster';
export const JOBS_SELECTED_LAYER = 'jobs-selected';
/** The layers whose drawn features stand for airports or groups of them. */
export const JOBS_DRAWN_LAYERS = [JOBS_CLUSTER_LAYER, JOBS_PIN_LAYER];
/** Pins nearer than a pin's width are drawn as one group until the map is this close. */
export const JOBS_CLUSTER_RADIUS = 44;
export const JOBS_CLUSTER_MAX_ZOOM = 12;

const PIN_RADIUS = 22;
const PIN_EDGE = 2;

/** The pins' colours: the page's own tokens, read when a style is made, so both themes follow them. */
export interface PinColours {
  fill: string;
  urgent: string;
  text: string;
  urgentText: string;
  edge: string;
  ring: string;
}

const DARK_PIN_COLOURS: PinColours = {
  fill: '#c9a86a',
  urgent: '#e7897a',
  text: '#0b1420',
  urgentText: '#1b0f0c',
  edge: '#0b1420',
  ring: '#f2ece0',
};

const TOKENS: Record<keyof PinColours, string> = {
  fill: '--brass',
  urgent: '--urgent',
  text: '--on-brass',
  urgentText: '--on-urgent',
  edge: '--pin-line',
  ring: '--ink',
};

export function pinColours(root: Element = document.documentElement): PinColours {
  const style = getComputedStyle(root);
  const colours = { ...DARK_PIN_COLOURS };
  for (const key of Object.keys(TOKENS) as (keyof PinColours)[]) {
    const value = style.getPropertyValue(TOKENS[key]).trim();
    if (value) colours[key] = value;
  }
  return colours;
}

/** What each feature carries: the pin as the board gave it. */
export type JobsGeoJson = FeatureCollection<Point, JobsMapPin>;

export function jobsGeoJson(pins: readonly JobsMapPin[]): JobsGeoJson {
  return {
    type: 'FeatureCollection',
    features: pins.map((pin) => ({
      type: 'Feature',
      geometry: { type: 'Point', coordinates: [pin.longitude, pin.latitude] },
      properties: pin,
    })),
  };
}

export function jobsSource(pins: readonly JobsMapPin[]): SourceSpecification {
  return {
    type: 'geojson',
    data: jobsGeoJson(pins),
    cluster: true,
    clusterRadius: JOBS_CLUSTER_RADIUS,
    clusterMaxZoom: JOBS_CLUSTER_MAX_ZOOM,
    clusterProperties: {
      count: ['+', ['get', 'count']],
      urgent: ['any', ['get', 'urgent']],
      firstCall: ['any', ['get', 'firstCall']],
    },
  };
}

const CLUSTERED: ExpressionSpecification = ['has', 'point_count'];
const SINGLE: ExpressionSpecification = ['!', ['has', 'point_count']];

/** Only the selected airport's pin, or none. */
export function selectedFilter(selected: string | null): FilterSpecification {
  return ['all', SINGLE, ['==', ['get', 'airport'], selected ?? '']];
}

const byUrgency = (urgent: string, other: string): ExpressionSpecification => [
  'case',
  ['get', 'urgent'],
  urgent,
  other,
];

/**
 * Offered pins and groups wear a halo; the selected pin a ring 2 px off its edge; then the disc of
 * 44 px with its 2 px edge (a circle's stroke lies outside its radius), and its count.
 */
export function jobsLayers(c: PinColours, selected: string | null): LayerSpecification[] {
  const disc = (id: string, filter: FilterSpecification, radius: number): LayerSpecification => ({
    id,
    type: 'circle',
    source: JOBS_SOURCE,
    filter,
    paint: {
      'circle-radius': radius,
      'circle-color': byUrgency(c.urgent, c.fill),
      'circle-stroke-color': c.edge,
      'circle-stroke-width': PIN_EDGE,
    },
  });
  return [
    {
      id: 'jobs-offered',
      type: 'circle',
      source: JOBS_SOURCE,
      filter: ['==', ['get', 'firstCall'], true],
      paint: { 'circle-radius': PIN_RADIUS + 8, 'circle-color': c.fill, 'circle-opacity': 0.35 },
    },
    {
      id: JOBS_SELECTED_LAYER,
      type: 'circle',
      source: JOBS_SOURCE,
      filter: selectedFilter(selected),
      paint: {
        'circle-radius': PIN_RADIUS + 2,
        'circle-opacity': 0,
        'circle-stroke-color': c.ring,
        'circle-stroke-width': 3,
      },
    },
    disc(JOBS_CLUSTER_LAYER, CLUSTERED, PIN_RADIUS + 2),
    disc(JOBS_PIN_LAYER, SINGLE, PIN_RADIUS - PIN_EDGE),
    {
      id: 'jobs-count',
      type: 'symbol',
      source: JOBS_SOURCE,
      layout: {
        'text-field': ['to-string', ['get', 'count']],
        'text-font': BOLD_FONT,
        'text-size': 15,
        'text-allow-overlap': true,
        'text-ignore-placement': true,
      },
      paint: { 'text-color': byUrgency(c.urgentText, c.text) },
    },
  ];
}

/** The map style with the airports' source and layers over everything. */
export function jobsMapStyle(
  theme: ResolvedTheme,
  pins: readonly JobsMapPin[],
  selected: string | null,
  colours: PinColours = pinColours(),
): StyleSpecification {
  const base = mapStyle(theme);
  return {
    ...base,
    sources: { ...base.sources, [JOBS_SOURCE]: jobsSource(pins) },
    layers: [...base.layers, ...jobsLayers(colours, selected)],
  };
}
