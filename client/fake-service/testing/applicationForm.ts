// A mechanic's application as the signed-out page sends it, filled in the way the form's fields
// take it.
import type { MechanicApplicationRequest } from '../../src/core/api/records/account';

/** Every field of Rae Okafor's application, an Inspection Authorization holder based at KBJC. */
export const APPLICATION_FORM: MechanicApplicationRequest = {
  fullName: 'Rae Okafor',
  phone: '(303) 555-0142',
  email: 'rae.okafor@example.test',
  password: 'Hangar-four-2026',
  certificateNumber: '3456789',
  ratings: 'Airframe, Powerplant',
  homeBaseAirport: 'kbjc',
  serviceRadius: '150 miles',
  yearsExperience: '12',
  isIA: true,
  iaExpiresAt: '',
  insuranceCarrier: '',
  insurancePolicyNumber: '',
  insuranceExpiresAt: '',
  insuranceNotes: '',
  deviceLabel: 'Quorvel on Linux',
};
