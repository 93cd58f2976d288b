// What the look-ups answer: airports, the aircraft registry and the service's fees.

/** One row of the airport look-up. */
export interface AirportSuggestion {
  ident: string;
  name: string;
  place?: string | null;
}

export interface AircraftRegistryRecord {
  tail: string;
  make?: string | null;
  model?: string | null;
  year?: string | number | null;
  engine?: string | null;
}

/**
 * The aircraft classes the service sets its fees by. The list sits here, apart from the rules that
 * read a class from a make and model (core/pricing/aircraftClass.ts), so that checking an answer's
 * shape at start does not bring those rules into the start's script.
 */
export const AIRCRAFT_CLASSES = [
  'HELICOPTER',
  'JET',
  'TURBOPROP',
  'PISTON_TWIN',
  'PISTON_SINGLE',
  'OTHER',
] as const;

export type AircraftClass = (typeof AIRCRAFT_CLASSES)[number];

/** The service's fee in percent for every aircraft class. */
export type ServiceFees = Record<AircraftClass, number>;

/** Where an airport is; the look-up answers null for a code it does not know. */
export interface AirportPoint {
  latitude: number;
  longitude: number;
}

/** How many mechanics have joined near an airport; zero, false or absent when none has. */
export interface MechanicsNearAnswer {
  ident: string;
  mechanicsNear?: number | false | null;
}
