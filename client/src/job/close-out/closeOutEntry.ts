// The completion summary as the close-out and correction forms hold it: the service's terms, the
// entry's fields, directive rows, filed summaries, and the dates and field texts they start from.
import type {
  Approver,
  CompletionSummary,
  DirectiveCompliance,
  InspectionType,
  SummaryEntry,
} from '../../core/api/records/job';

/** The longest description of the work performed that the service takes. */
export const WORK_PERFORMED_MAX = 5_000;

export interface InspectionOption {
  value: InspectionType | '';
  label: string;
}

export const INSPECTION_TYPE_OPTIONS: readonly InspectionOption[] = [
  { value: '', label: 'Ordinary maintenance or repair' },
  { value: 'ANNUAL', label: 'Annual inspection' },
  { value: 'HUNDRED_HOUR', label: '100-hour inspection' },
  { value: 'PROGRESSIVE', label: 'Progressive inspection' },
];

/** The correction form's own copy of the job types. */
export const CORRECTION_INSPECTION_OPTIONS: readonly InspectionOption[] = [...INSPECTION_TYPE_OPTIONS];

export const EMPTY_DIRECTIVE: DirectiveCompliance = {
  adNumber: '',
  method: '',
  description: '',
  recurring: false,
  nextDueAt: '',
  nextDueAtHours: '',
};

/** The rows worth sending: a number or a description once trimmed; the rest are dropped. */
export function directivesToSend(rows: readonly DirectiveCompliance[]): DirectiveCompliance[] {
  return rows.filter((row) => row.adNumber.trim() !== '' || row.description.trim() !== '');
}

const twoDigits = (n: number) => String(n).padStart(2, '0');

/** The device's local date as YYYY-MM-DD. */
export function localDay(now: Date): string {
  return `${now.getFullYear()}-${twoDigits(now.getMonth() + 1)}-${twoDigits(now.getDate())}`;
}

/** Today's date in UTC as YYYY-MM-DD: the first ten characters of the time in ISO form. */
export function utcDay(now: Date): string {
  return now.toISOString().slice(0, 10);
}

/** The empty text for none, else the cents in dollars with two decimals. */
export function centsToDollarField(cents: number | null | undefined): string {
  return cents === null || cents === undefined ? '' : (cents / 100).toFixed(2);
}

/** The empty text for none, else the number's text. */
export function numberToField(value: number | null | undefined): string {
  return value === null || value === undefined ? '' : String(value);
}

/** The correction's entry, starting from the summary it corrects. */
export function correctionEntry(original: CompletionSummary): Required<SummaryEntry> {
  return {
    workPerformed: original.summary,
    inspectionType: original.inspectionType ?? '',
    aircraftTimeInService: numberToField(original.aircraftTimeInService),
    workCompletedAt: (original.workCompletedAt ?? original.signedOffAt).slice(0, 10),
    performedByName: original.performedByName ?? '',
    hoursLabor: numberToField(original.hoursLabor),
    partsUsed: original.partsUsed ?? '',
    labourCost: centsToDollarField(original.labourCents),
    partsCost: centsToDollarField(original.partsCents),
    totalCost: centsToDollarField(original.totalCents),
    confirmLogbookEntries: false,
  };
}

/** "Name · kind · ratings · Inspection Authorization · Certificate ", before the number. */
export function approverLine(approver: Approver): string {
  return (
    `${approver.name} · ${approver.kindLabel}` +
    (approver.ratings ? ` · ${approver.ratings}` : '') +
    (approver.heldIA ? ' · Inspection Authorization' : '') +
    ' · Certificate '
  );
}
