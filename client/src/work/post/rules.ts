// The job form's regulation questions: the choices in the order the form offers them, their
// labels and notes, and the rules that decide which follow-up questions show and which answers
// the form demands before it posts.

import type {
  CoveredOperation,
  HangarAvailable,
  MaintenanceData,
  PassengerSeats,
  RampAccess,
  WorkType,
} from '../../core/api/records/job';

export const WORK_TYPES: readonly WorkType[] = [
  'REPAIR',
  'ANNUAL',
  'HUNDRED_HOUR',
  'MAJOR_REPAIR',
  'PRE_BUY',
  'FERRY_PERMIT',
];

export const WORK_TYPE_LABELS: Record<WorkType, string> = {
  REPAIR: 'Repair or troubleshooting',
  ANNUAL: 'Annual inspection',
  HUNDRED_HOUR: '100-hour inspection',
  MAJOR_REPAIR: 'Major repair or alteration (Form 337)',
  PRE_BUY: 'Pre-buy inspection',
  FERRY_PERMIT: 'Inspection for a ferry (special flight) permit',
};

export const COVERED_OPERATIONS: readonly CoveredOperation[] = ['PART_135', 'PART_121', 'AIR_TOUR'];

export const COVERED_OPERATION_LABELS: Record<CoveredOperation, string> = {
  PART_135: 'Part 135 (charter or air taxi)',
  PART_121: 'Part 121 (airline)',
  AIR_TOUR: 'Air tours (14 CFR 91.147)',
};

export const PASSENGER_SEATS: readonly PassengerSeats[] = ['NINE_OR_FEWER', 'TEN_OR_MORE'];

export const PASSENGER_SEAT_LABELS: Record<PassengerSeats, string> = {
  NINE_OR_FEWER: 'Nine or fewer',
  TEN_OR_MORE: 'Ten or more',
};

export const MAINTENANCE_DATA: readonly MaintenanceData[] = [
  'MANUAL',
  'PARTS_CATALOG',
  'WIRING',
  'SUBSCRIPTION',
  'NONE',
];

export const MAINTENANCE_DATA_LABELS: Record<MaintenanceData, string> = {
  MANUAL: 'Maintenance manual',
  PARTS_CATALOG: 'Parts catalogue (IPC)',
  WIRING: 'Wiring diagrams',
  SUBSCRIPTION: 'Access to our subscription (1View, Veryon or another)',
  NONE: 'None of these',
};

export const RAMP_ACCESS: readonly RampAccess[] = ['OPEN', 'CALL_AHEAD', 'NOT_SURE'];

export const RAMP_ACCESS_LABELS: Record<RampAccess, string> = {
  OPEN: 'Yes, they can come straight to it',
  CALL_AHEAD: 'Yes, once it is arranged',
  NOT_SURE: 'Not sure',
};

export const HANGAR_ANSWERS: readonly HangarAvailable[] = ['YES', 'NO', 'NOT_SURE'];

export const HANGAR_LABELS: Record<HangarAvailable, string> = {
  YES: 'Yes',
  NO: 'No, it is outside',
  NOT_SURE: 'Not sure',
};

/** The empty first choice of the seats, ramp-access and hangar selects. */
export const CHOOSE_LABEL = 'Choose';

export const COVERED_WORK_LABEL = 'This aircraft is flown under Part 135, Part 121, or on air tours';
export const COVERED_WORK_HINT =
  'Work on it is safety-sensitive under 14 CFR Part 120. The job is offered only to mechanics who say they hold their own FAA-registered drug and alcohol testing program. That is their statement, and we do not check it. Ask for their registration before work starts, or put them in your own program.';
export const SEAT_COUNT_TEXT = 'Say how many passenger seats the aircraft has.';
export const SUPERVISION_REQUIRED_TEXT =
  'This aircraft is maintained under your own program, so an outside mechanic can only work under your manual and supervision. Confirm that to post, or call our dispatch desk.';
export const INSPECTION_NOTE =
  'An inspection is paid for whatever it finds. If it finds the aircraft unairworthy, the mechanic gives you a signed list of what is wrong (14 CFR 43.11(b)). Fixing those is separate work: they quote it, and nothing is added without your approval.';
export const PRE_BUY_NOTE =
  'A pre-buy is not an FAA inspection. It covers what you and the mechanic agree it covers, and it approves nothing for return to service, so say what you want looked at. It is paid for whatever it finds.';
export const FERRY_PERMIT_NOTE =
  'The FAA issues a special flight permit, not the mechanic and not Quorvel (14 CFR 21.197, 21.199). You apply to your Flight Standards District Office. They usually ask for a mechanic to inspect the aircraft and enter in its logbook that it is safe for that one flight. The inspection is paid for whatever it finds, including when the answer is no.';
export const MAINTENANCE_DATA_QUESTION = 'What maintenance data can you give the mechanic?';
export const MAINTENANCE_DATA_NOTE =
  'The mechanic has to work from the current manuals for this aircraft. We do not supply them. Say what you can give, so a mechanic who does not hold them can bring their own or ask first.';
export const RAMP_ACCESS_QUESTION = 'Can an outside mechanic work where the aircraft is?';
export const RAMP_ACCESS_NOTE =
  'Some airports and FBOs ask an outside mechanic to show insurance, hold a permit, get a gate code or be escorted. If you are not sure, ask the FBO or the airport office, and say what they told you in the address box.';

export const OPERATION_LEGEND = 'About the operation';
export const OPERATION_QUESTION = 'Which one?';
export const SEATS_QUESTION = 'Passenger seats, not counting pilot seats';
export const SUPERVISION_LABEL = 'The work will be done under our maintenance manual and our supervision';
export const SUPERVISION_HINT =
  'This aircraft is maintained under your own maintenance program. An outside mechanic works as your manual provides, under your supervision and control, and goes on the provider list you send the FAA (14 CFR 135.426, 135.437). Arranging that is yours, and we do not check it. The mechanic is told what you answer here.';
export const EMERGENCY_LABEL =
  'Emergency maintenance: no mechanic in a testing program is available at this airport, and the fault was not known before the flight here';
export const EMERGENCY_HINT =
  "14 CFR 120.35(c) and 120.39(c) let an on-demand operator use a mechanic who is not in a testing program for this. You must tell the FAA's Drug Abatement Program Division in writing within 10 days, and have the work reinspected by a mechanic who is in a program when the aircraft is next at an airport where one is available. With this ticked, the job is offered to every qualified mechanic, in a program or not.";

/** The answers the rules read. */
export interface CoveredWorkAnswers {
  part135: boolean;
  coveredOperation?: unknown;
  passengerSeats?: unknown;
}

export function isCoveredOperation(value: unknown): value is CoveredOperation {
  return typeof value === 'string' && (COVERED_OPERATIONS as readonly string[]).includes(value);
}

/** The operation the work falls under: none unless covered work is ticked; PART_135 when unset. */
export function coveredOperationOf(form: CoveredWorkAnswers): CoveredOperation | null {
  if (form.part135 !== true) return null;
  return isCoveredOperation(form.coveredOperation) ? form.coveredOperation : 'PART_135';
}

/** Airline work, or charter work on an aircraft with ten or more passenger seats. */
export function isSafetySensitive(form: CoveredWorkAnswers): boolean {
  const operation = coveredOperationOf(form);
  return operation === 'PART_121' || (operation === 'PART_135' && form.passengerSeats === 'TEN_OR_MORE');
}

/** The emergency-maintenance statement is offered for on-demand work that is not planned ahead. */
export function offersEmergencyMaintenance(
  operation: CoveredOperation | null,
  scheduledAhead: boolean,
): boolean {
  return operation === 'PART_135' && !scheduledAhead;
}

/** The note under "Kind of work" for the chosen type; none for repairs and major repairs. */
export function workTypeNote(workType: WorkType): string | null {
  switch (workType) {
    case 'ANNUAL':
    case 'HUNDRED_HOUR':
      return INSPECTION_NOTE;
    case 'PRE_BUY':
      return PRE_BUY_NOTE;
    case 'FERRY_PERMIT':
      return FERRY_PERMIT_NOTE;
    default:
      return null;
  }
}
