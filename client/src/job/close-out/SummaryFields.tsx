// The fields that a completion summary and its correction share: the work, the job type and time
// in service, the date, who did it, hours, parts and what it came to; and the approver's panel.
import type { ReactNode } from 'react';
import { LengthNote, lengthState } from '../../ui/LengthNote';
import { approverLine, type InspectionOption, WORK_PERFORMED_MAX } from './closeOutEntry';
import { ChoiceRow, FieldError, FieldLabel } from '../../ui/Field';
import { type SummaryEntry, type SummaryTextField } from '../../core/api/records/job';
import { type Approver } from '../../core/api/records/job';

export interface SummaryFieldsProps {
  entry: SummaryEntry;
  set: (field: SummaryTextField, value: string) => void;
  errors: Readonly<Record<string, string>>;
  options: readonly InspectionOption[];
  workLabel: string;
  /** The latest completion date the form takes, YYYY-MM-DD. */
  maxDate: string;
  /** The close-out's placeholders and hints; the correction has none but "$". */
  guided: boolean;
  /** A note under the money group. */
  moneyNote?: string | null;
}

interface FieldProps {
  name: SummaryTextField;
  label: string;
  errors: Readonly<Record<string, string>>;
  children: (control: { id: string; 'aria-describedby': string | undefined }) => ReactNode;
  note?: string;
  /** A line under the control, such as its length limit, and that line's id while it shows. */
  below?: { id: string | null; line: ReactNode };
}

function Field({ name, label, errors, children, note, below }: FieldProps) {
  const errorId = `${name}-error`;
  const noteId = `${name}-note`;
  const describedBy =
    [note ? noteId : null, errors[name] ? errorId : null, below?.id ?? null].filter(Boolean).join(' ') ||
    undefined;
  return (
    <div className="field">
      <FieldLabel htmlFor={name}>{label}</FieldLabel>
      {note && (
        <span id={noteId} className="field-note">
          {note}
        </span>
      )}
      {children({ id: name, 'aria-describedby': describedBy })}
      {errors[name] && <FieldError id={errorId}>{errors[name]}</FieldError>}
      {below?.line}
    </div>
  );
}

const HOURS = { type: 'number', min: 0, step: 0.1 } as const;

export function SummaryFields({
  entry,
  set,
  errors,
  options,
  workLabel,
  maxDate,
  guided,
  moneyNote,
}: SummaryFieldsProps) {
  const value = (field: SummaryTextField) => entry[field] ?? '';
  const typed = (field: SummaryTextField) => ({
    value: value(field),
    onChange: (event: { target: { value: string } }) => set(field, event.target.value),
  });
  const ordinary = value('inspectionType') === '';
  const workLength = lengthState(value('workPerformed').length, WORK_PERFORMED_MAX);
  return (
    <>
      <Field
        name="workPerformed"
        label={workLabel}
        errors={errors}
        below={{
          id: workLength.text ? 'workPerformed-length' : null,
          line: <LengthNote id="workPerformed-length" state={workLength} />,
        }}
      >
        {(control) => (
          <textarea
            required
            rows={6}
            {...control}
            placeholder={
              guided
                ? 'Describe what you did, in enough detail for the operator to understand the invoice…'
                : undefined
            }
            {...typed('workPerformed')}
          />
        )}
      </Field>
      <Field
        name="inspectionType"
        label="Job type"
        errors={errors}
        note={guided ? 'Used to compare like with like when we quote future jobs.' : undefined}
      >
        {(control) => (
          <select {...control} {...typed('inspectionType')}>
            {options.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        )}
      </Field>
      {!ordinary && (
        <Field
          name="aircraftTimeInService"
          label="Aircraft total time in service (hours, optional)"
          errors={errors}
        >
          {(control) => <input {...HOURS} {...control} {...typed('aircraftTimeInService')} />}
        </Field>
      )}
      <Field name="workCompletedAt" label="Date completed" errors={errors}>
        {(control) => <input type="date" required max={maxDate} {...control} {...typed('workCompletedAt')} />}
      </Field>
      <Field name="performedByName" label="Work performed by (optional)" errors={errors}>
        {(control) => (
          <input
            {...control}
            placeholder={guided ? 'Leave blank if you performed it' : undefined}
            {...typed('performedByName')}
          />
        )}
      </Field>
      <Field name="hoursLabor" label="Labour hours (optional)" errors={errors}>
        {(control) => (
          <input
            {...HOURS}
            {...control}
            placeholder={guided ? 'e.g. 2.5' : undefined}
            {...typed('hoursLabor')}
          />
        )}
      </Field>
      <Field name="partsUsed" label="Parts used (optional)" errors={errors}>
        {(control) => (
          <input
            {...control}
            placeholder={guided ? 'e.g. 1x tire, valve core' : undefined}
            {...typed('partsUsed')}
          />
        )}
      </Field>
      <fieldset className="came-to" aria-describedby={moneyNote ? 'came-to-note' : undefined}>
        <legend className="field-label">What it came to (optional)</legend>
        <div className="came-to-grid">
          <Field name="labourCost" label="Labour" errors={errors}>
            {(control) => <input inputMode="decimal" placeholder="$" {...control} {...typed('labourCost')} />}
          </Field>
          <Field name="partsCost" label="Parts" errors={errors}>
            {(control) => <input inputMode="decimal" placeholder="$" {...control} {...typed('partsCost')} />}
          </Field>
          <Field name="totalCost" label="Total" errors={errors}>
            {(control) => <input inputMode="decimal" placeholder="$" {...control} {...typed('totalCost')} />}
          </Field>
        </div>
        {moneyNote && (
          <p id="came-to-note" className="field-note">
            {moneyNote}
          </p>
        )}
      </fieldset>
    </>
  );
}

export function ApproverPanel({ approver, note }: { approver: Approver; note?: boolean }) {
  return (
    <section className="panel approver" aria-labelledby="approver-title">
      <h2 id="approver-title" className="eyebrow">
        Recorded as performed by
      </h2>
      <p>
        {approverLine(approver)}
        <span className="tail">{approver.certificateNumber}</span>
      </p>
      {note && (
        <p className="meta">
          Wrong? Tell dispatch before closing out (Account → Contact dispatch) . This is copied onto the
          summary.
        </p>
      )}
    </section>
  );
}

/** The attestation's tick. */
export function Attestation({
  text,
  ticked,
  onChange,
}: {
  text: string;
  ticked: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <ChoiceRow className="check attestation">
      <input type="checkbox" checked={ticked} onChange={(event) => onChange(event.target.checked)} />
      <span>{text}</span>
    </ChoiceRow>
  );
}
