// The airworthiness directives complied with, one panel per row; rows are added up to the most
// the service takes and never removed (a row left blank is dropped on sending).
import { EMPTY_DIRECTIVE } from './closeOutEntry';
import { ChoiceRow, Field, FieldError } from '../../ui/Field';
import { type DirectiveCompliance } from '../../core/api/records/job';

export interface DirectiveRowsProps {
  rows: readonly DirectiveCompliance[];
  setRows: (change: (rows: DirectiveCompliance[]) => DirectiveCompliance[]) => void;
  max: number;
  errors: Readonly<Record<string, string>>;
}

export function DirectiveRows({ rows, setRows, max, errors }: DirectiveRowsProps) {
  const change = (index: number, fields: Partial<DirectiveCompliance>) =>
    setRows((was) => was.map((row, i) => (i === index ? { ...row, ...fields } : row)));
  return (
    <fieldset className="directives">
      <legend className="field-label">Airworthiness Directives (if any were complied with)</legend>
      {rows.map((row, i) => (
        <div key={i} className="panel directive" role="group" aria-label={`Directive ${i + 1}`}>
          <Field label="AD number">
            <input
              placeholder="e.g. 2024-13-05"
              value={row.adNumber}
              onChange={(event) => change(i, { adNumber: event.target.value })}
            />
          </Field>
          <Field label="Method of compliance">
            <input
              placeholder="e.g. Part 1(a), inspection"
              value={row.method}
              onChange={(event) => change(i, { method: event.target.value })}
            />
          </Field>
          <Field label="What it concerns">
            <input
              value={row.description}
              onChange={(event) => change(i, { description: event.target.value })}
            />
          </Field>
          <ChoiceRow className="check">
            <input
              type="checkbox"
              checked={row.recurring}
              onChange={(event) => change(i, { recurring: event.target.checked })}
            />
            <span>Recurring: comes due again</span>
          </ChoiceRow>
          {row.recurring && (
            <>
              <Field label="Next due (date)">
                <input
                  type="date"
                  value={row.nextDueAt}
                  onChange={(event) => change(i, { nextDueAt: event.target.value })}
                />
              </Field>
              <Field label="Next due (hours in service)">
                <input
                  type="number"
                  min={0}
                  step={0.1}
                  value={row.nextDueAtHours}
                  onChange={(event) => change(i, { nextDueAtHours: event.target.value })}
                />
              </Field>
            </>
          )}
        </div>
      ))}
      {errors.adCompliance && <FieldError>{errors.adCompliance}</FieldError>}
      {rows.length < max && (
        <button
          type="button"
          className="secondary"
          onClick={() => setRows((was) => [...was, { ...EMPTY_DIRECTIVE }])}
        >
          {`+ ${rows.length === 0 ? 'Add a directive' : 'Add another directive'}`}
        </button>
      )}
    </fieldset>
  );
}
