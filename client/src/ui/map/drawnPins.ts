// Which of the board map's pins and groups the map has drawn, and where on the screen: the map's
// own answer, so the page keeps a button only for what can be seen, however many airports there are.
import type { Point } from 'geojson';
import { jobsPinLabel, type JobsMapPin } from './jobsMapFit';
import { JOBS_CLUSTER_LAYER, JOBS_DRAWN_LAYERS, JOBS_PIN_LAYER } from './jobsMapLayers';
import type { MapInstance } from './mapLibrary';

/** A drawn airport (`cluster` null) or group of airports, with its place in the map's pixels. */
export interface DrawnPin {
  key: string;
  /** For a group: the sum of its airports' counts, and whether any is urgent or offered. */
  pin: JobsMapPin;
  cluster: number | null;
  airports: number;
  x: number;
  y: number;
}

export function drawnPinLabel(drawn: DrawnPin): string {
  if (drawn.cluster === null) return jobsPinLabel(drawn.pin);
  const { count, urgent } = drawn.pin;
  return `${drawn.airports} airports: ${count} open ${count === 1 ? 'job' : 'jobs'}${urgent ? ', one grounded now' : ''}`;
}

const num = (value: unknown) => (typeof value === 'number' ? value : 0);

/** Top to bottom by rows a pin high, then left to right: the order a reader scans the map. */
const ROW_PX = 44;
const readingOrder = (a: DrawnPin, b: DrawnPin) =>
  Math.floor(a.y / ROW_PX) - Math.floor(b.y / ROW_PX) || a.x - b.x;

/** The drawn pins, each once; single airports carry the board's own pin record. */
export function drawnPins(map: MapInstance, pinsByAirport: ReadonlyMap<string, JobsMapPin>): DrawnPin[] {
  if (!map.getLayer(JOBS_PIN_LAYER) || !map.getLayer(JOBS_CLUSTER_LAYER)) return [];
  const seen = new Set<string>();
  const drawn: DrawnPin[] = [];
  for (const feature of map.queryRenderedFeatures({ layers: JOBS_DRAWN_LAYERS })) {
    const properties = feature.properties as Record<string, unknown>;
    const cluster = typeof properties.cluster_id === 'number' ? properties.cluster_id : null;
    const single = cluster === null ? pinsByAirport.get(String(properties.airport)) : undefined;
    const key = cluster === null ? `airport:${String(properties.airport)}` : `group:${cluster}`;
    if (seen.has(key) || (cluster === null && !single)) continue;
    seen.add(key);
    const [longitude, latitude] = (feature.geometry as Point).coordinates;
    const { x, y } = map.project([longitude, latitude]);
    const pin = single ?? {
      airport: '',
      latitude,
      longitude,
      count: num(properties.count),
      urgent: properties.urgent === true,
      firstCall: properties.firstCall === true,
    };
    drawn.push({ key, pin, cluster, airports: num(properties.point_count) || 1, x, y });
  }
  return drawn.sort(readingOrder);
}

/** Whether two lists would draw the same buttons in the same places. */
export function sameDrawnPins(a: readonly DrawnPin[], b: readonly DrawnPin[]): boolean {
  return (
    a.length === b.length &&
    a.every((p, i) => {
      const q = b[i];
      return p.key === q.key && p.pin === q.pin && p.x === q.x && p.y === q.y && p.airports === q.airports;
    })
  );
}
