// The covered-work questions: the Part 135 / 121 / air-tour tick and, while it is ticked, which
// operation, the passenger seats, the supervision statement and emergency maintenance.
import { ChoiceRow, Field, FieldError } from '../../ui/Field';
import type { JobForm } from './jobForm';
import type { FieldErrors } from '../../core/api/apiError';
import {
  CHOOSE_LABEL,
  COVERED_OPERATION_LABELS,
  COVERED_OPERATIONS,
  COVERED_WORK_HINT,
  COVERED_WORK_LABEL,
  coveredOperationOf,
  EMERGENCY_HINT,
  EMERGENCY_LABEL,
  isSafetySensitive,
  offersEmergencyMaintenance,
  OPERATION_LEGEND,
  OPERATION_QUESTION,
  PASSENGER_SEAT_LABELS,
  PASSENGER_SEATS,
  SEATS_QUESTION,
  SUPERVISION_HINT,
  SUPERVISION_LABEL,
} from './rules';
import { ChoiceSelect } from './ChoiceSelect';

export interface CoveredWorkProps {
  form: JobForm;
  errors: FieldErrors;
  set: (changes: Partial<JobForm>) => void;
  clearError: (...fields: string[]) => void;
}

export function CoveredWork({ form, errors, set, clearError }: CoveredWorkProps) {
  const operation = coveredOperationOf(form);
  return (
    <>
      <ChoiceRow className="choice">
        <input type="checkbox" checked={form.part135} onChange={(e) => set({ part135: e.target.checked })} />
        <span className="choice-text">
          <span className="choice-label">{COVERED_WORK_LABEL}</span>
          <span className="choice-hint">{COVERED_WORK_HINT}</span>
        </span>
      </ChoiceRow>
      {form.part135 && (
        <fieldset className="planned-when">
          <legend className="field-label">{OPERATION_LEGEND}</legend>
          <Field label={OPERATION_QUESTION}>
            <ChoiceSelect
              value={operation ?? 'PART_135'}
              choices={COVERED_OPERATIONS}
              labels={COVERED_OPERATION_LABELS}
              onChange={(value) => value && set({ coveredOperation: value })}
            />
          </Field>
          {operation === 'PART_135' && (
            <Field label={SEATS_QUESTION} error={errors.passengerSeats}>
              <ChoiceSelect
                name="passengerSeats"
                value={form.passengerSeats}
                choices={PASSENGER_SEATS}
                labels={PASSENGER_SEAT_LABELS}
                blank={CHOOSE_LABEL}
                onChange={(value) => {
                  clearError('passengerSeats');
                  set({ passengerSeats: value });
                }}
              />
            </Field>
          )}
          {isSafetySensitive(form) && (
            <div className="field">
              <ChoiceRow className="check">
                <input
                  type="checkbox"
                  name="operatorSupervises"
                  checked={form.operatorSupervises}
                  aria-describedby="supervision-hint"
                  aria-invalid={errors.operatorSupervises ? true : undefined}
                  onChange={(e) => set({ operatorSupervises: e.target.checked })}
                />
                <span>{SUPERVISION_LABEL}</span>
              </ChoiceRow>
              <span id="supervision-hint" className="field-note">
                {SUPERVISION_HINT}
              </span>
              {errors.operatorSupervises && <FieldError>{errors.operatorSupervises}</FieldError>}
            </div>
          )}
          {offersEmergencyMaintenance(operation, form.urgency === 'SCHEDULING_AHEAD') && (
            <div className="field">
              <ChoiceRow className="check">
                <input
                  type="checkbox"
                  checked={form.emergencyMaintenance}
                  aria-describedby="emergency-hint"
                  onChange={(e) => set({ emergencyMaintenance: e.target.checked })}
                />
                <span>{EMERGENCY_LABEL}</span>
              </ChoiceRow>
              <span id="emergency-hint" className="field-note">
                {EMERGENCY_HINT}
              </span>
            </div>
          )}
        </fieldset>
      )}
    </>
  );
}
