// "How urgent?": grounded now, soon, or planned ahead. Each choice is named by its label and
// described by its hint, so that a screen reader says the hint without making it part of the name.
import { ChoiceRow, FieldError } from '../../ui/Field';
import { URGENCIES, URGENCY_DESCRIPTIONS, URGENCY_LABELS } from '../../ui/jobs/labels';
import type { FormSectionProps } from './usePostJob';

export function UrgencyChoice({ form, errors, set }: FormSectionProps) {
  return (
    <fieldset
      aria-describedby={errors.urgency ? 'urgency-error' : undefined}
      aria-invalid={errors.urgency ? true : undefined}
    >
      <legend className="field-label">How urgent?</legend>
      {URGENCIES.map((urgency) => (
        <ChoiceRow key={urgency} className="choice">
          <input
            type="radio"
            name="urgency"
            checked={form.urgency === urgency}
            aria-labelledby={`urgency-${urgency}`}
            aria-describedby={`urgency-${urgency}-hint`}
            onChange={() => set({ urgency })}
          />
          <span className="choice-text">
            <span id={`urgency-${urgency}`} className="choice-label">
              {URGENCY_LABELS[urgency]}
            </span>
            <span id={`urgency-${urgency}-hint`} className="choice-hint">
              {URGENCY_DESCRIPTIONS[urgency]}
            </span>
          </span>
        </ChoiceRow>
      ))}
      {errors.urgency && <FieldError id="urgency-error">{errors.urgency}</FieldError>}
    </fieldset>
  );
}
