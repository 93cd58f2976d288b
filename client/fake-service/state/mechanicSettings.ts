// What a mechanic has set about the work that reaches them: alert preferences and quiet hours,
// the kinds of aircraft and makes they take, covered-work eligibility, the change of ratings asked
// for (what is on file is the desk's, see qualifications.ts), and liability insurance. Kept beside each account, so that a reset, which makes the
// accounts afresh, forgets them too.
import type { InsuranceRecord, QuietHours, RatingsAsk } from '../../src/core/api/records/workSettings';
import type { Account } from './seed';

/** Quiet hours as kept: always in a named time zone. */
export type QuietHoursRecord = QuietHours & { timeZone: string };

/** The insurance on file, every field as text ('' when not given); its status is worked out. */
export type InsuranceFields = Record<Exclude<keyof InsuranceRecord, 'status'>, string>;

export interface MechanicSettings {
  notify: boolean;
  quietHours: QuietHoursRecord | null;
  classes: string[];
  makes: string[];
  avionicsOnly: boolean;
  /** Null when the account is not asked about covered work. */
  inProgram: boolean | null;
  asked: RatingsAsk | null;
  insurance: InsuranceFields | null;
}

/** What the demo seed has set for some of its mechanics, by e-mail. */
const SEEDED: Readonly<Record<string, (now: Date) => Partial<MechanicSettings>>> = {
  'mia.mechanic@quorvel.test': () => ({
    classes: ['PISTON_SINGLE', 'PISTON_TWIN'],
    makes: ['Cessna', 'Piper'],
    inProgram: false,
  }),
  // Set up on a trip: quiet hours in Central time, and a policy that lapsed last week.
  'max.mechanic@quorvel.test': (now) => ({
    quietHours: { start: 21, end: 5, timeZone: 'America/Chicago' },
    insurance: {
      carrier: 'Skyward Mutual',
      policyNumber: 'SM-20931',
      expiresOn: new Date(now.getTime() - 7 * 86_400_000).toISOString().slice(0, 10),
      notes: '',
    },
  }),
};

const settingsOf = new WeakMap<Account, MechanicSettings>();

function fromApplication(account: Account): InsuranceFields | null {
  const applied = account.application?.insurance;
  if (!applied || !(applied.carrier || applied.policyNumber || applied.expiresAt || applied.notes))
    return null;
  return {
    carrier: applied.carrier,
    policyNumber: applied.policyNumber,
    expiresOn: applied.expiresAt,
    notes: applied.notes,
  };
}

/** The mechanic's settings, made from the seed (or their application) on first use. */
export function mechanicSettings(account: Account, now: Date): MechanicSettings {
  let settings = settingsOf.get(account);
  if (!settings) {
    settings = {
      notify: true,
      quietHours: null,
      classes: [],
      makes: [],
      avionicsOnly: false,
      inProgram: null,
      asked: null,
      insurance: fromApplication(account),
      ...SEEDED[account.email]?.(now),
    };
    settingsOf.set(account, settings);
  }
  return settings;
}
