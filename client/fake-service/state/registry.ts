// The FAA aircraft registry as the fake knows it: a few real-looking records by tail number, for
// the job form's look-up of the aircraft.
import type { AircraftRegistryRecord } from '../../src/core/api/records/lookups';

/** A registry entry: every field the look-up answers is known. */
export type RegistryRecord = AircraftRegistryRecord & {
  make: string;
  model: string;
  year: number;
  engine: string;
};

export const REGISTRY: readonly RegistryRecord[] = [
  { tail: 'N512QV', make: 'Cessna', model: '172S', year: 2016, engine: 'Lycoming IO-360-L2A' },
  { tail: 'N77KB', make: 'Piper', model: 'PA-28-181', year: 1998, engine: 'Lycoming O-360-A4M' },
  { tail: 'N12345', make: 'Beechcraft', model: 'A36', year: 2004, engine: 'Continental IO-550-B' },
  { tail: 'N421CT', make: 'Cessna', model: '421C', year: 1981, engine: 'Continental GTSIO-520-L' },
  { tail: 'N208KC', make: 'Cessna', model: '208B', year: 2012, engine: 'Pratt & Whitney PT6A-114A' },
  { tail: 'N44RH', make: 'Robinson', model: 'R44 II', year: 2019, engine: 'Lycoming IO-540-AE1A5' },
];

/** The record of a registration given without its "N"; undefined when the registry has none. */
export function registryRecord(registration: string): RegistryRecord | undefined {
  const tail = `N${registration.trim().toUpperCase()}`;
  return REGISTRY.find((r) => r.tail === tail);
}
