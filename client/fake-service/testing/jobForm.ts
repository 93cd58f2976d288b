// A job form as the operator sends it, filled in the way the form's fields take it.
import type { JobPostFields } from '../../src/core/api/records/job';
import { OPERATOR } from './testCalls';

/** Every field of a post the service takes, for Omar's Skyhawk at KBJC. */
export const JOB_FORM: JobPostFields = {
  tailNumber: ' n512qv ',
  airportCode: ' kbjc',
  locationAddress: 'Hangar 4, east ramp',
  aircraftMakeModel: 'Cessna 172S',
  issueDescription: 'Starter engages but will not turn the engine over.',
  urgency: 'GROUNDED_NOW',
  certifications: ['Airframe'],
  requiresIA: false,
  part135: false,
  coveredOperation: 'PART_135',
  passengerSeats: '',
  operatorSupervises: false,
  emergencyMaintenance: false,
  workType: 'REPAIR',
  rampAccess: '',
  hangar: '',
  maintenanceData: [],
  wantedFrom: '',
  wantedTo: '',
  wantedSlot: 'ANY',
  matchMode: 'FIRST',
  budget: '$1,200',
  contactName: 'Omar Haddad',
  contactPhone: '(303) 555-0199',
  contactEmail: OPERATOR,
  operatorName: 'Front Range Charter',
  textUpdates: false,
};
