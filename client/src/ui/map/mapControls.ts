// What every map of the client shares: the folded attribution and following the theme.
import { useEffect, useRef, type RefObject } from 'react';
import type { StyleSpecification } from 'maplibre-gl';
import { THEME_EVENT } from '../theme';
import type { MapInstance, MapLibrary } from './mapLibrary';
import { MAP_ATTRIBUTION_HTML, PIN_ROOM_IMAGE, mapStyle } from './mapStyle';

const PIN_ROOM_SIZE = 40;

/** Keeps the compact attribution folded to its button: at once and on the first styledata, load and idle. */
export function collapseAttribution(map: MapInstance, container: HTMLElement): void {
  const fold = () => {
    const attribution = container.querySelector('.maplibregl-ctrl-attrib');
    attribution?.classList.remove('maplibregl-compact-show');
    attribution?.removeAttribute('open');
  };
  fold();
  map.once('styledata', fold);
  map.once('load', fold);
  map.once('idle', fold);
}

/** Adds the folded compact attribution in the bottom-left corner. */
export function addFoldedAttribution(library: MapLibrary, map: MapInstance, container: HTMLElement): void {
  map.addControl(
    new library.AttributionControl({ compact: true, customAttribution: MAP_ATTRIBUTION_HTML }),
    'bottom-left',
  );
  collapseAttribution(map, container);
}

/** Gives the pin labels their transparent 40 × 40 room when the map asks for it. */
export function providePinRoom(map: MapInstance): void {
  map.on('styleimagemissing', (event: { id: string }) => {
    if (event.id !== PIN_ROOM_IMAGE || map.hasImage(PIN_ROOM_IMAGE)) return;
    map.addImage(PIN_ROOM_IMAGE, {
      width: PIN_ROOM_SIZE,
      height: PIN_ROOM_SIZE,
      data: new Uint8Array(PIN_ROOM_SIZE * PIN_ROOM_SIZE * 4),
    });
  });
}

/** Turns off rotation and pitch by mouse and touch. */
export const STILL_MAP_OPTIONS = {
  dragRotate: false,
  pitchWithRotate: false,
  touchPitch: false,
  attributionControl: false,
} as const;

export function disableTouchRotation(map: MapInstance): void {
  map.touchZoomRotate.disableRotation();
}

/** While mounted, re-styles the map on every theme change with a fresh style from the function. */
export function useMapTheme(
  mapRef: RefObject<MapInstance | null>,
  style: () => StyleSpecification = mapStyle,
): void {
  const styleRef = useRef(style);
  useEffect(() => {
    styleRef.current = style;
  });
  useEffect(() => {
    const restyle = () => {
      mapRef.current?.setStyle(styleRef.current());
    };
    window.addEventListener(THEME_EVENT, restyle);
    return () => window.removeEventListener(THEME_EVENT, restyle);
  }, [mapRef]);
}
