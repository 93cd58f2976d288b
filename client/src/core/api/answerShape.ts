// The shapes the client relies on in the service's answers, checked where the API client decodes
// them: an answer of another shape (an object where a job's text belongs) is the service's failure,
// reported as an ApiError, and never reaches a screen or the cache to break it there.
import { AIRCRAFT_CLASSES } from './records/lookups';

/** A member: its kind, and "?" when it may be absent or null. */
export type MemberShape =
  'text' | 'number' | 'boolean' | 'record' | 'list' | 'text?' | 'number?' | 'boolean?';

/** A record's or a list's shape; `optional` lets it be absent or null where it is a member. */
export type AnswerShape = (
  | { kind: 'record'; members?: Readonly<Record<string, MemberShape | AnswerShape>> }
  | { kind: 'list'; items?: AnswerShape }
) & { optional?: boolean };

/** Whether a value is a JSON object, whose members can be read by name. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function kindOf(value: unknown): string {
  if (value === null || value === undefined) return 'nothing';
  if (Array.isArray(value)) return 'list';
  if (typeof value === 'string') return 'text';
  if (typeof value === 'object') return 'record';
  return typeof value;
}

function memberProblem(value: unknown, shape: MemberShape | AnswerShape, where: string): string | null {
  if (typeof shape === 'object') return describedProblem(value, shape, where);
  const optional = shape.endsWith('?');
  const wanted = optional ? shape.slice(0, -1) : shape;
  const kind = kindOf(value);
  if (kind === wanted || (optional && kind === 'nothing')) return null;
  return `${where} is ${kind}, not ${wanted}`;
}

/** The walk that names where the answer goes wrong; run only on an answer that does not fit. */
function describedProblem(value: unknown, shape: AnswerShape, where: string): string | null {
  const kind = kindOf(value);
  if (shape.optional && kind === 'nothing') return null;
  if (kind !== shape.kind) return `${where} is ${kind}, not ${shape.kind}`;
  if (shape.kind === 'list') {
    if (!shape.items) return null;
    const items = value as unknown[];
    for (let i = 0; i < items.length; i++) {
      const problem = describedProblem(items[i], shape.items, `${where}[${i}]`);
      if (problem) return problem;
    }
    return null;
  }
  const record = value as Record<string, unknown>;
  for (const [name, member] of Object.entries(shape.members ?? {})) {
    const problem = memberProblem(record[name], member, `${where}.${name}`);
    if (problem) return problem;
  }
  return null;
}

/** A member's check made once per shape: whether a value fits, without naming anything. */
type Fits = (value: unknown) => boolean;

const MEMBER_FITS: Readonly<Record<MemberShape, Fits>> = {
  text: (v) => typeof v === 'string',
  number: (v) => typeof v === 'number',
  boolean: (v) => typeof v === 'boolean',
  record: isRecord,
  list: (v) => Array.isArray(v),
  'text?': (v) => v == null || typeof v === 'string',
  'number?': (v) => v == null || typeof v === 'number',
  'boolean?': (v) => v == null || typeof v === 'boolean',
};

const compiled = new WeakMap<AnswerShape, Fits>();

/** The fitting check of a shape, made on its first use and kept with it. */
function fitsOf(shape: AnswerShape): Fits {
  let fits = compiled.get(shape);
  if (fits) return fits;
  const optional = shape.optional === true;
  if (shape.kind === 'list') {
    const items = shape.items ? fitsOf(shape.items) : null;
    fits = (value) => {
      if (value == null) return optional;
      if (!Array.isArray(value)) return false;
      if (items) for (const item of value) if (!items(item)) return false;
      return true;
    };
  } else {
    const members = Object.entries(shape.members ?? {}).map(
      ([name, member]) => [name, typeof member === 'object' ? fitsOf(member) : MEMBER_FITS[member]] as const,
    );
    // A record that fitted once fits still: an answer keeps, of the last one, every record that
    // did not change (`keepEqual`), and those are not walked again.
    const fitted = new WeakSet<object>();
    fits = (value) => {
      if (value == null) return optional;
      if (typeof value !== 'object' || Array.isArray(value)) return false;
      if (fitted.has(value)) return true;
      const record = value as Record<string, unknown>;
      for (const [name, member] of members) if (!member(record[name])) return false;
      fitted.add(value);
      return true;
    };
  }
  compiled.set(shape, fits);
  return fits;
}

/**
 * What is wrong with `value` for `shape`, or null when it fits. A long list that fits is checked
 * without making a single string; where it goes wrong is named only when it does.
 */
export function shapeProblem(
  value: unknown,
  shape: AnswerShape | MemberShape,
  where = 'the answer',
): string | null {
  if (typeof shape === 'string') return memberProblem(value, shape, where);
  return fitsOf(shape)(value) ? null : describedProblem(value, shape, where);
}

const JOB_LIST_ITEM_MEMBERS = {
  id: 'text',
  tail: 'text',
  status: 'text',
  urgency: 'text',
  airport: 'text',
  airportName: 'text?',
  aircraft: 'text',
  issue: 'text',
  postedAt: 'text',
  wantedLine: 'text?',
  workTypeTag: 'text?',
  coveredTag: 'text?',
} as const satisfies Record<string, MemberShape>;

/** One job as the job page reads it. */
export const JOB_SHAPE: AnswerShape = {
  kind: 'record',
  members: {
    ...JOB_LIST_ITEM_MEMBERS,
    certs: 'text?',
    locationAddress: 'text?',
    workTypeLabel: 'text?',
    onHoldMessage: 'text?',
    referencesNote: 'text?',
  },
};

/** A list of jobs: the board and the user's own jobs. */
export const JOB_LIST_SHAPE: AnswerShape = {
  kind: 'list',
  items: { kind: 'record', members: JOB_LIST_ITEM_MEMBERS },
};

/** The board's whole answer: its jobs, and the work-choices summary that may come beside them. */
export const BOARD_SHAPE: AnswerShape = { kind: 'record', members: { data: JOB_LIST_SHAPE } };

/** The signed-in account. */
export const ME_SHAPE: AnswerShape = { kind: 'record', members: { user: 'record' } };

/** What Stripe said of a payment the desk asked about. */
export const RECONCILE_SHAPE: AnswerShape = {
  kind: 'record',
  members: { message: 'text?', status: 'text?' },
};

/** The jobs offered to a mechanic first, and news of new jobs near them; `news` may be absent. */
export const FIRST_CALLS_SHAPE: AnswerShape = {
  kind: 'record',
  members: {
    offers: { kind: 'list', items: { kind: 'record', members: { id: 'text', until: 'text' } } },
    seconds: 'number?',
    news: { kind: 'list', optional: true, items: { kind: 'record', members: { id: 'text' } } },
  },
};

/** The service's fee for each aircraft class, as a percentage. */
export const SERVICE_FEES_SHAPE: AnswerShape = {
  kind: 'record',
  members: Object.fromEntries(AIRCRAFT_CLASSES.map((aircraftClass) => [aircraftClass, 'number'])),
};

/** The people the account has blocked. */
export const BLOCKS_SHAPE: AnswerShape = {
  kind: 'list',
  items: { kind: 'record', members: { id: 'text', name: 'text' } },
};

/** An answer that only says, in the service's words, what was done. */
export const MESSAGE_SHAPE: AnswerShape = { kind: 'record', members: { message: 'text' } };

export const LIST_SHAPE: AnswerShape = { kind: 'list' };
export const RECORD_SHAPE: AnswerShape = { kind: 'record' };
/** A record, or nothing where the row's answer may be null. */
export const OPTIONAL_RECORD_SHAPE: AnswerShape = { kind: 'record', optional: true };
