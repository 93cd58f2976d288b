// The board's rows worked out for the screen: first-call lines, the map's pins, the working-away
// notice and the accept question.
import type { MechanicAccount } from '../core/api/records/account';
import { milesBetween, type GeoPoint } from '../core/location/position';
import { formatMoney, wholeMilesText } from '../ui/format/money';
import { beyondRadiusText } from '../ui/format/text';
import { firstCallSentence, secondsUntil } from '../ui/jobs/firstCall';
import type { JobListItem } from '../core/api/records/job';
import type { JobsMapPin } from '../ui/map/jobsMapFit';

/** One airport with open jobs on the board's map. */
export type BoardPin = JobsMapPin;

/** Beyond this many miles from the alert base the mechanic is told they are working away. */
export const WORKING_AWAY_MILES = 100;

/** "1 job" or "3 jobs". */
export const counted = (n: number, word: string): string => `${n} ${word}${n === 1 ? '' : 's'}`;

/** The board's rows are sorted into active and finished by the job's status. */
export { isFinishedStatus } from '../core/api/jobStatus';

/** The seconds left on another mechanic's first call on the row, else 0. */
export function othersFirstCallSeconds(row: JobListItem, now: number): number {
  const call = row.firstCall;
  if (!call || call.mine) return 0;
  return secondsUntil(call.until, now);
}

export function firstCallLine(row: JobListItem, now: number): string | null {
  const call = row.firstCall;
  if (!call) return null;
  const left = secondsUntil(call.until, now);
  return left > 0 ? firstCallSentence(call.mine, left) : null;
}

/** One pin per airport, in order of first appearance; rows without a point get none. */
export function groupBoardPins(rows: readonly JobListItem[], now: number): BoardPin[] {
  const pins = new Map<string, BoardPin>();
  for (const row of rows) {
    if (row.lat == null || row.lng == null) continue;
    let pin = pins.get(row.airport);
    if (!pin) {
      pin = {
        airport: row.airport,
        latitude: row.lat,
        longitude: row.lng,
        count: 0,
        urgent: false,
        firstCall: false,
      };
      pins.set(row.airport, pin);
    }
    pin.count += 1;
    if (row.urgency === 'GROUNDED_NOW') pin.urgent = true;
    if (row.firstCall?.mine && secondsUntil(row.firstCall.until, now) > 0) pin.firstCall = true;
  }
  return [...pins.values()];
}

export interface WorkingAwayNotice {
  miles: number;
  line: string;
}

type AlertBase = Pick<MechanicAccount, 'alertBasePoint' | 'alertBaseAirport'>;

/** Told when the mechanic's position lies more than 100 miles from where the alerts are set. */
export function workingAwayNotice(
  fix: GeoPoint | null,
  mechanic: AlertBase | null,
): WorkingAwayNotice | null {
  if (!fix || !mechanic?.alertBasePoint || !mechanic.alertBaseAirport) return null;
  const miles = Math.round(milesBetween(fix, mechanic.alertBasePoint));
  if (miles <= WORKING_AWAY_MILES) return null;
  return {
    miles,
    line: `You are about ${wholeMilesText(miles)} miles from ${mechanic.alertBaseAirport}, where your job alerts are set.`,
  };
}

/** "Take N512QV at KAPA for $600? The operator is told you're on it." */
export function takeQuestion(tail: string, airport: string, budgetCents: number | null | undefined): string {
  const budget = budgetCents != null ? ` for ${formatMoney(budgetCents)}` : '';
  return `Take ${tail} at ${airport}${budget}? The operator is told you're on it.`;
}

/** The board's accept question: the beyond-radius sentence first when the job lies beyond it. */
export function acceptQuestion(row: JobListItem): string {
  const beyond = beyondRadiusText(row.miles, row.beyondRadiusMiles);
  const take = takeQuestion(row.tail, row.airport, row.budgetCents);
  return beyond ? `${beyond} ${take}` : take;
}

/** "Accept" or "Accept · $600". */
export const acceptLabel = (budgetCents: number | null | undefined): string =>
  budgetCents != null ? `Accept · ${formatMoney(budgetCents)}` : 'Accept';
