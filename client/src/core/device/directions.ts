import { openExternal } from './openExternal';
import { pageLocation } from './pageLocation';
import { currentPlatform, isPhone, type Platform } from './platform';

/** What driving directions lead to. */
export interface DirectionsPlace {
  point: { latitude: number; longitude: number } | null;
  /** True when the point is where the aircraft itself stands. */
  pinned: boolean;
  address: string | null;
  airport: string;
}

export type MapsApp = 'apple' | 'google' | 'other';

export interface MapsAppChoice {
  app: MapsApp;
  label: string;
}

/** The outside maps web pages. */
export const MAPS_WEB = {
  apple: 'https://maps.apple.com',
  google: 'https://www.google.com',
};

export const DIRECTIONS_FALLBACK_MS = 1_500;

export function directionsDestination(place: DirectionsPlace): string {
  const latLng = (p: { latitude: number; longitude: number }) => `${p.latitude},${p.longitude}`;
  if (place.point && place.pinned) return latLng(place.point);
  if (place.address)
    return place.address.includes(',') ? place.address : `${place.address}, ${place.airport}`;
  if (place.point) return latLng(place.point);
  return `${place.airport} airport`;
}

export function webDirectionsUrl(app: MapsApp, place: DirectionsPlace): string {
  const d = encodeURIComponent(directionsDestination(place));
  return app === 'apple'
    ? `${MAPS_WEB.apple}/?daddr=${d}&dirflg=d`
    : `${MAPS_WEB.google}/maps/dir/?api=1&destination=${d}&travelmode=driving`;
}

export function appDirectionsUrl(app: MapsApp, place: DirectionsPlace, platform: Platform): string {
  const d = encodeURIComponent(directionsDestination(place));
  if (platform === 'ios') {
    return app === 'google'
      ? `comgooglemaps://?daddr=${d}&directionsmode=driving`
      : `maps://?daddr=${d}&dirflg=d`;
  }
  return app === 'google' ? `google.navigation:q=${d}` : `geo:0,0?q=${d}`;
}

export function directionsChoices(platform: Platform | 'web'): MapsAppChoice[] {
  if (platform === 'android') {
    return [
      { app: 'google', label: 'Google Maps' },
      { app: 'other', label: 'Another maps app' },
    ];
  }
  if (platform === 'windows') return [{ app: 'google', label: 'Google Maps' }];
  return [
    { app: 'apple', label: 'Apple Maps' },
    { app: 'google', label: 'Google Maps' },
  ];
}

export function directionsChoicesHere(): MapsAppChoice[] {
  const platform = currentPlatform();
  return directionsChoices(platform === 'browser' ? 'web' : platform);
}

export async function openDirections(app: MapsApp, place: DirectionsPlace): Promise<void> {
  const platform = currentPlatform();
  if (!isPhone(platform)) {
    await openExternal(webDirectionsUrl(app, place));
    return;
  }
  let wentHidden = false;
  const onVisibility = () => {
    if (document.visibilityState === 'hidden') wentHidden = true;
  };
  document.addEventListener('visibilitychange', onVisibility);
  try {
    pageLocation.assign(appDirectionsUrl(app, place, platform));
    if (app !== 'google') return;
    await new Promise((resolve) => setTimeout(resolve, DIRECTIONS_FALLBACK_MS));
    // Still here and visible: the Google Maps app is missing, so use its web page.
    if (!wentHidden && document.visibilityState === 'visible') {
      await openExternal(webDirectionsUrl(app, place));
    }
  } finally {
    document.removeEventListener('visibilitychange', onVisibility);
  }
}

export interface MapPointOptions {
  label: string;
  directions?: boolean;
  address?: string | null;
}

export async function openMapPoint(
  point: { latitude: number; longitude: number },
  options: MapPointOptions,
): Promise<void> {
  const ll = `${point.latitude},${point.longitude}`;
  const q = encodeURIComponent(options.label);
  const a = options.address ? encodeURIComponent(options.address) : null;
  const platform = currentPlatform();
  if (platform === 'ios') {
    if (a) pageLocation.assign(`maps://?daddr=${a}`);
    else if (options.directions) pageLocation.assign(`maps://?daddr=${ll}`);
    else pageLocation.assign(`maps://?ll=${ll}&q=${q}`);
    return;
  }
  if (platform === 'android') {
    pageLocation.assign(a ? `geo:0,0?q=${a}` : `geo:${ll}?q=${ll}(${q})`);
    return;
  }
  const google = MAPS_WEB.google;
  if (a) await openExternal(`${google}/maps/dir/?api=1&destination=${a}`);
  else if (options.directions) await openExternal(`${google}/maps/dir/?api=1&destination=${ll}`);
  else await openExternal(`${google}/maps/search/?api=1&query=${ll}`);
}
