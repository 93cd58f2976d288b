// Close-out and correction: the terms the forms read, filing the signed completion summary (which
// completes the job and starts the payment), the summaries as filed, and corrections that
// supersede a summary without changing it.
import { randomUUID } from 'node:crypto';
import { refuseFields, requestBody, type FieldErrors, type Untrusted } from '../wire/checks';
import { jobDesk } from '../state/deskViews';
import { data, HttpError, noContent } from '../wire/envelope';
import { moveJob, partyOf } from '../state/jobLifecycle';
import { approverOf, markPaid, keepOf, moneyOf, pendingChange, summaryApprover } from '../state/jobMoney';
import { recordMove } from '../state/jobSideRecords';
import type { RouteGroup } from './router';
import type {
  CloseOutEntry,
  CompletionSummary,
  InspectionType,
  RecordsAnswer,
  SummaryCorrection,
  SummaryEntry,
  SummaryTextField,
} from '../../src/core/api/records/job';
import type { Account, JobRecord } from '../state/seed';
import type { Store, SummaryRecord } from '../state/model';
import { visibleJob } from '../state/views';

export const ATTESTATION =
  'I performed or supervised this work, this summary is true, and I have made or will make the entries the regulations require in the aircraft’s maintenance records.';
export const MAX_AD_ROWS = 3;
const WORK_TEXT_MAX = 4_000;
const INSPECTION_TYPES: readonly unknown[] = ['', 'ANNUAL', 'HUNDRED_HOUR', 'PROGRESSIVE'] satisfies (
  InspectionType | ''
)[];
const isInspectionType = (value: unknown): value is InspectionType | '' => INSPECTION_TYPES.includes(value);
const DAY = /^\d{4}-\d{2}-\d{2}$/;
const RECORDS_NOTICE =
  'A completion summary is the mechanic’s signed statement of the work. It does not replace the entries in the aircraft’s logs.';

function assignedJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  if (partyOf(job, account) !== 'MECHANIC')
    throw new HttpError(403, 'forbidden', 'Only the mechanic on this job signs its summary.');
  return job;
}

/** A typed number of hours: blank is none, anything else must be 0 or more. */
function hours(body: Untrusted<SummaryEntry>, name: SummaryTextField, errors: FieldErrors): number | null {
  const value = body[name];
  if (value === undefined || value === null || value === '') return null;
  const number = Number(value);
  if (typeof value !== 'string' || !Number.isFinite(number) || number < 0) {
    errors[name] = 'Enter hours of 0 or more.';
    return null;
  }
  return number;
}

/** A typed amount in dollars: blank is none, anything else must be 0 or more. */
function dollars(body: Untrusted<SummaryEntry>, name: SummaryTextField, errors: FieldErrors): number | null {
  const value = body[name];
  if (value === undefined || value === null || value === '') return null;
  const number = typeof value === 'string' ? Number(value.replace(/[$,\s]/g, '')) : NaN;
  if (!Number.isFinite(number) || number < 0) {
    errors[name] = 'Enter an amount in dollars, like 125.50.';
    return null;
  }
  return Math.round(number * 100);
}

const optionalText = (value: unknown): string | null =>
  typeof value === 'string' && value.trim() !== '' ? value.trim() : null;

/** The latest completion date the service takes: the date anywhere on Earth has reached. */
function latestDay(now: Date): string {
  return new Date(now.getTime() + 14 * 3_600_000).toISOString().slice(0, 10);
}

/** Checks a summary's entry and turns it into a filed summary; refuses with the fields' messages. */
function summaryOf(store: Store, account: Account, body: Untrusted<CloseOutEntry>, directives: boolean) {
  const errors: FieldErrors = {};
  const work = typeof body.workPerformed === 'string' ? body.workPerformed.trim() : '';
  if (work === '') errors.workPerformed = 'Describe the work you did.';
  else if (work.length > WORK_TEXT_MAX) errors.workPerformed = 'Keep it under 4,000 characters.';
  const type = body.inspectionType ?? '';
  if (!isInspectionType(type)) errors.inspectionType = 'Choose a job type.';
  const day = body.workCompletedAt;
  if (typeof day !== 'string' || !DAY.test(day) || Number.isNaN(Date.parse(day)))
    errors.workCompletedAt = 'Give the date the work was completed.';
  else if (day > latestDay(store.now()))
    errors.workCompletedAt = 'The date completed cannot be in the future.';
  const timeInService = hours(body, 'aircraftTimeInService', errors);
  const hoursLabor = hours(body, 'hoursLabor', errors);
  const labourCents = dollars(body, 'labourCost', errors);
  const partsCents = dollars(body, 'partsCost', errors);
  const totalGiven = dollars(body, 'totalCost', errors);
  if (body.confirmLogbookEntries !== true)
    errors.confirmLogbookEntries = 'Tick the statement to sign the summary.';
  let rows: unknown[] = [];
  if (directives) {
    const given = body.adCompliance ?? [];
    if (!Array.isArray(given) || given.length > MAX_AD_ROWS)
      errors.adCompliance = `Up to ${MAX_AD_ROWS} directives can be recorded.`;
    else if (
      given.some(
        (row) =>
          typeof row !== 'object' ||
          row === null ||
          typeof (row as { adNumber?: unknown }).adNumber !== 'string',
      )
    )
      errors.adCompliance = 'Each directive needs its AD number.';
    else rows = given;
  }
  refuseFields(errors);
  const total =
    totalGiven ??
    (labourCents !== null || partsCents !== null ? (labourCents ?? 0) + (partsCents ?? 0) : null);
  const summary: SummaryRecord = {
    id: `sum-${randomUUID().slice(0, 8)}`,
    summary: work,
    signedOffAt: store.now().toISOString(),
    signedBy: account.id,
    approver: summaryApprover(store, account.id),
    inspectionType: isInspectionType(type) ? type : '',
    aircraftTimeInService: timeInService,
    workCompletedAt: String(day),
    performedByName: optionalText(body.performedByName),
    hoursLabor,
    partsUsed: optionalText(body.partsUsed),
    labourCents,
    partsCents,
    totalCents: total,
    adCompliance: rows,
    supersededBy: null,
    correctionReason: null,
  };
  return summary;
}

export const closeOutRoutes: RouteGroup = {
  name: 'Close-out and completion summaries',
  define(on, store) {
    on('GET', '/jobs/:id/close-out', (ctx) => {
      const { account } = ctx.caller();
      const job = assignedJob(store, ctx.params.id, account);
      const { name, kindLabel, ratings, heldIA, certificateNumber } = approverOf(store, account.id);
      const price = job.budgetCents;
      const operator = store.accountById(job.postedBy);
      return data({
        approver: { name, kindLabel, ratings, heldIA, certificateNumber, iaClaimedButLapsed: false },
        attestation: ATTESTATION,
        maxAdRows: MAX_AD_ROWS,
        money:
          price === null
            ? null
            : {
                paid: jobDesk(store, job).payment.status === 'PAID',
                priceCents: price,
                youKeepCents: keepOf(store, job) ?? 0,
                mayChargeSavedCard: operator?.cardOnFile === true && pendingChange(store, job) === null,
              },
      });
    });

    on('POST', '/jobs/:id/close-out', (ctx) => {
      const { account } = ctx.caller();
      const job = assignedJob(store, ctx.params.id, account);
      const money = moneyOf(store, job);
      if (money.summaries.length > 0) throw new HttpError(409, 'conflict', 'This job is already closed out.');
      if (job.status !== 'IN_PROGRESS')
        throw new HttpError(409, 'conflict', 'Start the work before you close the job out.');
      const summary = summaryOf(store, account, requestBody<CloseOutEntry>(ctx.body), true);
      moveJob(job, 'COMPLETE', account);
      recordMove(store, job, 'Closed out with a signed summary');
      money.summaries.push(summary);
      const desk = jobDesk(store, job);
      desk.workOrder = {
        signedOffAt: summary.signedOffAt,
        totalCents: summary.totalCents,
        labourCents: summary.labourCents ?? 0,
        partsCents: summary.partsCents ?? 0,
      };
      // A saved card pays the agreed price at once, unless a price change waits for an answer.
      const operator = store.accountById(job.postedBy);
      if (
        desk.payment.status === 'UNPAID' &&
        operator?.cardOnFile &&
        !pendingChange(store, job) &&
        job.budgetCents !== null
      )
        markPaid(store, job);
      return noContent;
    });

    on('GET', '/jobs/:id/records', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      const party = partyOf(job, account);
      if (party === null) throw new HttpError(403, 'forbidden', 'These records are not yours to read.');
      const records = [...moneyOf(store, job).summaries]
        .reverse()
        .map(({ signedBy, supersededBy, adCompliance: _rows, ...summary }): CompletionSummary => ({
          ...summary,
          superseded: supersededBy !== null,
          canCorrect: party === 'MECHANIC' && signedBy === account.id && supersededBy === null,
        }));
      return data({ notice: RECORDS_NOTICE, records } satisfies RecordsAnswer);
    });

    on('POST', '/jobs/:id/corrections', (ctx) => {
      const { account } = ctx.caller();
      const job = assignedJob(store, ctx.params.id, account);
      const money = moneyOf(store, job);
      const body = requestBody<SummaryCorrection>(ctx.body);
      const original = money.summaries.find((s) => s.id === body.supersedesId);
      if (!original) throw new HttpError(404, 'not_found', 'There is no such summary on this job.');
      if (original.supersededBy !== null)
        throw new HttpError(
          409,
          'conflict',
          'This summary has already been corrected. Correct the newer one.',
        );
      const reason = typeof body.correctionReason === 'string' ? body.correctionReason.trim() : '';
      if (reason === '') refuseFields({ correctionReason: 'Say what you are correcting.' });
      const correction = summaryOf(store, account, body, false);
      correction.correctionReason = reason;
      original.supersededBy = correction.id;
      money.summaries.push(correction);
      return noContent;
    });
  },
};
