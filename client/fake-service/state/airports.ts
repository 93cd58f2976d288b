// The airports the fake service knows: a handful around the seeded jobs, enough for the airport
// field's suggestions and for a home base to be checked against.
export interface AirportRecord {
  ident: string;
  name: string;
  place: string;
  latitude: number;
  longitude: number;
}

export const AIRPORTS: readonly AirportRecord[] = [
  { ident: 'KAPA', name: 'Centennial', place: 'Englewood, CO', latitude: 39.5701, longitude: -104.8493 },
  {
    ident: 'KBJC',
    name: 'Rocky Mountain Metropolitan',
    place: 'Broomfield, CO',
    latitude: 39.9088,
    longitude: -105.1172,
  },
  {
    ident: 'KDEN',
    name: 'Denver International',
    place: 'Denver, CO',
    latitude: 39.8617,
    longitude: -104.6731,
  },
  {
    ident: 'KFNL',
    name: 'Northern Colorado Regional',
    place: 'Loveland, CO',
    latitude: 40.4518,
    longitude: -105.0113,
  },
  {
    ident: 'KCOS',
    name: 'Colorado Springs',
    place: 'Colorado Springs, CO',
    latitude: 38.8058,
    longitude: -104.7008,
  },
  {
    ident: 'KGJT',
    name: 'Grand Junction Regional',
    place: 'Grand Junction, CO',
    latitude: 39.1224,
    longitude: -108.5267,
  },
  {
    ident: 'KEGE',
    name: 'Eagle County Regional',
    place: 'Gypsum, CO',
    latitude: 39.6426,
    longitude: -106.9177,
  },
  { ident: 'KASE', name: 'Aspen-Pitkin County', place: 'Aspen, CO', latitude: 39.2232, longitude: -106.8688 },
];

/** The airport of an ident, letter case and blanks ignored. */
export function airportByIdent(ident: string): AirportRecord | undefined {
  const wanted = ident.trim().toUpperCase();
  return AIRPORTS.find((a) => a.ident === wanted);
}

/** Airports whose ident begins with the text, or whose name or place holds it; at most `limit`. */
export function searchAirports(text: string, limit = 8): AirportRecord[] {
  const wanted = text.trim().toLowerCase();
  if (wanted === '') return [];
  const byIdent = AIRPORTS.filter((a) => a.ident.toLowerCase().startsWith(wanted));
  const byName = AIRPORTS.filter(
    (a) => !byIdent.includes(a) && `${a.name} ${a.place}`.toLowerCase().includes(wanted),
  );
  return [...byIdent, ...byName].slice(0, limit);
}

const EARTH_RADIUS_MILES = 3958.8;

/** Great-circle statute miles between two points. */
export function milesBetween(
  a: { latitude: number; longitude: number },
  b: { latitude: number; longitude: number },
): number {
  const rad = (deg: number) => (deg * Math.PI) / 180;
  const dLat = rad(b.latitude - a.latitude);
  const dLng = rad(b.longitude - a.longitude);
  const h =
    Math.sin(dLat / 2) ** 2 + Math.cos(rad(a.latitude)) * Math.cos(rad(b.latitude)) * Math.sin(dLng / 2) ** 2;
  return 2 * EARTH_RADIUS_MILES * Math.asin(Math.sqrt(h));
}
