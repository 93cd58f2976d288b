// The desk's casework beside the jobs and accounts: what the desk concluded about problem reports
// (the reports themselves live with their jobs, see jobSideRecords.ts), the questions sent from the
// help pages, the mechanics' levels with the Elite requests, and the list of level changes with
// the check of their perks. Made by deskCasesSeed and put back by the store's reset.
import { sideOf } from './jobSideRecords';
import type { JobRecord } from './seed';
import type {
  DeskCases,
  IncidentRecord,
  Level,
  LevelChangeRecord,
  QuestionRecord,
  ReportOutcome,
  Store,
} from './model';

/** The mail host refuses addresses at this domain, as a mailbox that is down would. */
export const MAIL_REFUSED_DOMAIN = 'unreachable.test';

/** A seeded report on a job, filed through the job's own records as a party would file it. */
function fileReport(store: Store, jobId: string, incident: IncidentRecord): void {
  const job = store.state.jobs.find((j) => j.id === jobId);
  if (job) sideOf(store, job).incidents.push(incident);
}

type Ago = (minutes: number) => string;

/** Seeded reports on jobs, one of them closed with its outcome. */
function seedReports(store: Store, ago: Ago): Map<string, ReportOutcome> {
  const outcomes = new Map<string, ReportOutcome>();
  if (store.state.accounts.length > 0) {
    fileReport(store, 'job-24h-kbjc', {
      id: 'inc-seed-safety',
      reportedBy: 'u-operator',
      category: 'SAFETY',
      description:
        'Our pilot found the alternator bracket cracked through at the lower bolt.\nThe last shop signed it off as serviceable.',
      status: 'OPEN',
      at: ago(60 * 24 * 3),
    });
    fileReport(store, 'job-aog-kcos', {
      id: 'inc-seed-payment',
      reportedBy: 'u-operator',
      category: 'PAYMENT',
      description: 'Charged twice for the card hold on this job, both still pending on the statement.',
      status: 'ACKNOWLEDGED',
      at: ago(60 * 26),
    });
    fileReport(store, 'job-aog-kapa', {
      id: 'inc-seed-gone',
      reportedBy: 'u-deleted',
      category: 'CONDUCT',
      description: 'The mechanic who came out was rude to the line crew and left the ramp untidy.',
      status: 'OPEN',
      at: ago(60 * 5),
    });
    fileReport(store, 'job-aog-kapa', {
      id: 'inc-seed-closed',
      reportedBy: 'u-operator',
      category: 'OTHER',
      description: 'The job page showed the wrong airport name for a minute after posting.',
      status: 'CLOSED',
      at: ago(60 * 30),
    });
    outcomes.set('inc-seed-closed', {
      resolvedAt: ago(60 * 4),
      note: 'A cached airport list; it clears itself. Told the operator.',
    });
  }
  return outcomes;
}

/** Seeded help questions: from the app, from the website, one without an address, one answered. */
function seedQuestions(ago: Ago): QuestionRecord[] {
  const question = (
    id: string,
    fields: Pick<QuestionRecord, 'email' | 'role' | 'question' | 'source'>,
    minutes: number,
  ): QuestionRecord => ({
    ...fields,
    id,
    createdAt: ago(minutes),
    status: 'OPEN',
    answer: '',
    answeredAt: null,
    emailed: false,
  });
  return [
    question(
      'q-fee',
      {
        email: 'omar.operator@quorvel.test',
        role: 'OPERATOR',
        question: 'Is the service fee charged when I cancel before anyone is matched?',
        source: 'app',
      },
      60 * 20,
    ),
    question(
      'q-visitor',
      {
        email: `pat.pilot@${MAIL_REFUSED_DOMAIN}`,
        role: 'VISITOR',
        question: 'Do you cover Alaska yet?\nWe fly out of PANC most weeks.',
        source: 'website',
      },
      60 * 8,
    ),
    question(
      'q-nomail',
      { email: '', role: 'MECHANIC', question: 'How do I change my home base?', source: 'app' },
      60 * 2,
    ),
    {
      ...question(
        'q-done',
        {
          email: 'max.mechanic@quorvel.test',
          role: 'MECHANIC',
          question: 'When are payouts sent?',
          source: 'app',
        },
        60 * 50,
      ),
      status: 'ANSWERED' as const,
      answer: 'Two business days after the operator signs off the work.',
      answeredAt: ago(60 * 40),
      emailed: true,
    },
  ];
}

/** Seeded level decisions: two mechanics asking for Elite, two changes, one with a perk missing. */
function seedLevels(store: Store, ago: Ago): Pick<DeskCases, 'levels' | 'eliteRequests' | 'levelChanges'> {
  // Levels below Elite follow from jobs and stars; Elite is the one the desk grants.
  const levels = new Map<string, Level>();
  const eliteRequests = new Map<string, string>();
  const levelChanges: LevelChangeRecord[] = [];
  if (store.state.accounts.some((a) => a.id === 'u-mechanic')) {
    eliteRequests.set('u-mechanic', ago(60 * 6));
    eliteRequests.set('u-mechanic-2', ago(90));
    levelChanges.push(
      {
        id: 'lc-mia-proven',
        mechanicId: 'u-mechanic',
        from: 'CERTIFIED',
        to: 'PROVEN',
        at: ago(60 * 24 * 9),
        perksOk: true,
        perksDetail: '',
        seen: true,
        fault: null,
      },
      {
        id: 'lc-max-proven',
        mechanicId: 'u-mechanic-2',
        from: 'CERTIFIED',
        to: 'PROVEN',
        at: ago(60 * 24),
        perksOk: false,
        perksDetail: 'Badge: Proven, in place.\nFee: the next job is still matched at the Certified fee.',
        seen: false,
        fault: 'Fee: the next job is still matched at the Certified fee.',
      },
    );
  }
  return { levels, eliteRequests, levelChanges };
}

export function deskCasesSeed(store: Store): DeskCases {
  const now = store.now().getTime();
  const ago: Ago = (minutes) => new Date(now - minutes * 60_000).toISOString();
  return { outcomes: seedReports(store, ago), questions: seedQuestions(ago), ...seedLevels(store, ago) };
}

/** The check of a change's perks: all in place unless the fault it found before still stands. */
export function checkPerks(change: LevelChangeRecord): void {
  change.perksOk = change.fault === null;
  // A fault found again keeps the lines of the check that found it.
  change.perksDetail = change.fault === null ? '' : change.perksDetail || change.fault;
}

/** A problem report with the job it was filed on. */
export interface FiledReport {
  job: JobRecord;
  incident: IncidentRecord;
}

/** Every problem report filed on a job, with its job. */
export function allReports(store: Store): FiledReport[] {
  // A job without its side records yet has no reports; reading makes none.
  return store.state.jobs.flatMap((job) =>
    (store.jobSides.get(job.id)?.incidents ?? []).map((incident) => ({ job, incident })),
  );
}

/** The reports not closed yet, oldest first. */
export const openReports = (store: Store): FiledReport[] =>
  allReports(store)
    .filter((r) => r.incident.status !== 'CLOSED')
    .sort((a, b) => a.incident.at.localeCompare(b.incident.at));
