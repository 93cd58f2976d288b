// The street map's pins and framing.
import type { GeoPoint } from '../../core/location/position';
import { cameraMotion } from '../reducedMotion';
import type { MapInstance } from './mapLibrary';

export const STREET_MAP_START_ZOOM = 11;
export const STREET_MAP_SINGLE_ZOOM = 12;
export const STREET_MAP_PADDING = { top: 44, left: 56, right: 64, bottom: 68 };
export const STREET_MAP_MAX_ZOOM = 14;
export const STREET_MAP_FIT_MS = 800;

/** The aeroplane in the aircraft's pin: an inline SVG, hidden from assistive technology. */
export const AIRCRAFT_PIN_SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" aria-hidden="true" focusable="false">' +
  '<path d="M21 16v-2l-8-5V3.5a1.5 1.5 0 0 0-3 0V9l-8 5v2l8-2.5V19l-2 1.5V22l3.5-1 3.5 1v-1.5L13 19v-5.5z"/>' +
  '</svg>';

/** A fresh element of the aircraft's SVG (parsed as SVG, never as HTML). */
function aircraftPinElement(): Element {
  const parsed = new DOMParser().parseFromString(AIRCRAFT_PIN_SVG, 'image/svg+xml');
  return document.importNode(parsed.documentElement, true);
}

export type PinKind = 'aircraft' | 'mechanic';

/** A map marker's element, built with text and attributes only. */
export function pinElement(kind: PinKind, label: string): HTMLDivElement {
  const pin = document.createElement('div');
  pin.className = `street-map-pin ${kind}`;
  pin.setAttribute('role', 'img');
  pin.setAttribute('aria-label', label);
  pin.title = label;
  if (kind === 'aircraft') pin.append(aircraftPinElement());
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
      ...cameraMotion(animate, STREET_MAP_FIT_MS),
    },
  );
}
