// The look-ups the job form makes while the operator types: the airport's point (for the pin
// map), whether mechanics are near it, the FAA registry's record of the tail number (which fills
// in an empty aircraft type), and the service's fees for the total under the budget.
import { useState, type Dispatch, type SetStateAction } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { AirportSearch } from '../../ui/jobs/AirportInput';
import { useLoad } from '../../ui/useLoad';
import {
  airportCodeOf,
  isAirportCode,
  noMechanicsNearText,
  normaliseTail,
  REGISTRY_NOTE,
  registryLine,
  type JobForm,
} from './jobForm';
import { useDelayedLookup } from './useDelayedLookup';
import { type GeoPoint } from '../../core/api/records/board';
import {
  type AircraftRegistryRecord,
  type MechanicsNearAnswer,
  type ServiceFees,
} from '../../core/api/records/lookups';

export const AIRPORT_POINT_DELAY_MS = 400;
export const MECHANICS_NEAR_DELAY_MS = 500;
export const REGISTRY_DELAY_MS = 500;

/** The look-ups' calls. */
export type LookupApi = AirportSearch &
  Pick<ApiClient, 'serviceFees' | 'airportPoint' | 'mechanicsNear' | 'lookupAircraft'>;

export interface PostLookups {
  /** The airport code as typed, trimmed and in capitals. */
  code: string;
  /** The airport's point once known, for the pin map; null while fewer than three letters are typed. */
  airportPoint: GeoPoint | null;
  /** Under the airport when no mechanic is near it. */
  airportHint: string | undefined;
  /** Under the aircraft type when the registry knows the tail number. */
  registryHint: string | undefined;
  fees: ServiceFees | null;
}

export function usePostLookups(
  api: LookupApi,
  form: JobForm,
  setForm: Dispatch<SetStateAction<JobForm>>,
): PostLookups {
  const [airportPoint, setAirportPoint] = useState<GeoPoint | null>(null);
  const [near, setNear] = useState<{ code: string; near: MechanicsNearAnswer['mechanicsNear'] } | null>(null);
  const [registry, setRegistry] = useState<AircraftRegistryRecord | null>(null);
  // Without the fees only the total sentence is left out.
  const fees = useLoad(() => api.serviceFees(), [api]);

  const code = airportCodeOf(form.airportCode);
  const registration = normaliseTail(form.tailNumber);

  useDelayedLookup(
    code.length >= 3 ? code : null,
    AIRPORT_POINT_DELAY_MS,
    (key) => api.airportPoint(key),
    (_key, answer) => setAirportPoint(answer && { latitude: answer.latitude, longitude: answer.longitude }),
  );
  useDelayedLookup(
    isAirportCode(code) ? code : null,
    MECHANICS_NEAR_DELAY_MS,
    (key) => api.mechanicsNear(key),
    (_key, answer) => {
      if (answer) setNear({ code: answer.ident, near: answer.mechanicsNear });
    },
  );
  useDelayedLookup(
    registration,
    REGISTRY_DELAY_MS,
    (key) => api.lookupAircraft(key),
    (_key, record) => {
      setRegistry(record);
      if (record?.model) {
        const filled = [record.make, record.model].filter(Boolean).join(' ');
        setForm((f) => (f.aircraftMakeModel.trim() === '' ? { ...f, aircraftMakeModel: filled } : f));
      }
    },
  );

  return {
    code,
    airportPoint: code.length >= 3 ? airportPoint : null,
    airportHint: near && near.code === code && !near.near ? noMechanicsNearText(code) : undefined,
    registryHint:
      registry && registration !== null && registry.tail === `N${registration}` && registry.model
        ? `FAA registry: ${registryLine(registry)}. ${REGISTRY_NOTE}`
        : undefined,
    fees: fees.data,
  };
}
