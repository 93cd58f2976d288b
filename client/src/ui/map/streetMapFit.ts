// The street map's pins and framing.
import type { GeoPoint } from '../../core/location/position';
import type { MapInstance } from './mapLibrary';

export const STREET_MAP_START_ZOOM = 11;
export const STREET_MAP_SINGLE_ZOOM = 12;
export const STREET_MAP_PADDING = { top: 44, left: 56, right: 64, bottom: 68 };
export const STREET_MAP_MAX_ZOOM = 14;
export const STREET_MAP_FIT_MS = 800;

const SVG_NS = 'http://www.w3.org/2000/svg';
export const AIRCRAFT_PATH =
  'M21 16v-2l-8-5V3.5a1.5 1.5 0 0 0-3 0V9l-8 5v2l8-2.5V19l-2 1.5V22l3.5-1 3.5 1v-1.5L13 19v-5.5z';

/** The aeroplane drawn in the aircraft's pin, hidden from assistive technology. */
export function aircraftPinSvg(): SVGSVGElement {
  const svg = document.createElementNS(SVG_NS, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('focusable', 'false');
  const path = document.createElementNS(SVG_NS, 'path');
  path.setAttribute('d', AIRCRAFT_PATH);
  svg.append(path);
  return svg;
}

export type PinKind = 'aircraft' | 'mechanic';

/** A map marker's element, built with text and attributes only. */
export function pinElement(kind: PinKind, label: string): HTMLDivElement {
  const pin = document.createElement('div');
  pin.className = `street-map-pin ${kind}`;
  pin.setAttribute('role', 'img');
  pin.setAttribute('aria-label', label);
  pin.title = label;
  if (kind === 'aircraft') pin.append(aircraftPinSvg());
  return pin;
}

/** Frames both pins, or centres the aircraft at zoom 12 when there is no mechanic. */
export function fitStreetMap(
  map: MapInstance,
  aircraft: GeoPoint,
  mechanic: GeoPoint | null,
  animate: boolean,
): void {
  if (!mechanic) {
    map.jumpTo({ center: [aircraft.longitude, aircraft.latitude], zoom: STREET_MAP_SINGLE_ZOOM });
    return;
  }
  map.fitBounds(
    [
      [Math.min(aircraft.longitude, mechanic.longitude), Math.min(aircraft.latitude, mechanic.latitude)],
      [Math.max(aircraft.longitude, mechanic.longitude), Math.max(aircraft.latitude, mechanic.latitude)],
    ],
    {
      padding: STREET_MAP_PADDING,
      maxZoom: STREET_MAP_MAX_ZOOM,
      ...(animate ? { duration: STREET_MAP_FIT_MS } : { animate: false }),
    },
  );
}
