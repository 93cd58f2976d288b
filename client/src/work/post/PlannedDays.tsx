// "When do you want it done?", shown for planned work: the first and last day that work, the time
// of day and whether a hangar is free. The date inputs refuse a day already passed.
import type { RefObject } from 'react';
import { Field } from '../../ui/Field';
import { WANTED_SLOT_LABELS, WANTED_SLOTS } from '../../ui/jobs/labels';
import { CHOOSE_LABEL, HANGAR_ANSWERS, HANGAR_LABELS } from './rules';
import { ChoiceSelect } from './ChoiceSelect';
import type { FormSectionProps } from './usePostJob';

export interface PlannedDaysProps extends FormSectionProps {
  today: string;
  clearError: (...fields: string[]) => void;
  fromRef: RefObject<HTMLInputElement | null>;
  toRef: RefObject<HTMLInputElement | null>;
}

export function PlannedDays({ form, errors, set, clearError, today, fromRef, toRef }: PlannedDaysProps) {
  // Either day's message goes when either day changes: the two are checked together.
  const dateChange = (changes: Partial<typeof form>) => {
    clearError('wantedFrom', 'wantedTo');
    set(changes);
  };
  return (
    <fieldset className="planned-when">
      <legend className="field-label">When do you want it done?</legend>
      <Field label="First day that works" error={errors.wantedFrom}>
        <input
          ref={fromRef}
          type="date"
          name="wantedFrom"
          min={today}
          value={form.wantedFrom}
          onChange={(e) => dateChange({ wantedFrom: e.target.value })}
        />
      </Field>
      <Field label="Last day that works (optional)" error={errors.wantedTo}>
        <input
          ref={toRef}
          type="date"
          name="wantedTo"
          min={form.wantedFrom || today}
          value={form.wantedTo}
          onChange={(e) => dateChange({ wantedTo: e.target.value })}
        />
      </Field>
      <Field
        label="Time of day"
        hint="Mechanics see these days and answer with the day and time they would come. Leave the dates empty if any day works."
      >
        <ChoiceSelect
          value={form.wantedSlot}
          choices={WANTED_SLOTS}
          labels={WANTED_SLOT_LABELS}
          onChange={(wantedSlot) => wantedSlot && set({ wantedSlot })}
        />
      </Field>
      <Field
        label="Is a hangar available for the work?"
        hint="An annual or a 100-hour opens the aircraft up for a day or more. Mechanics will ask."
      >
        <ChoiceSelect
          value={form.hangar}
          choices={HANGAR_ANSWERS}
          labels={HANGAR_LABELS}
          blank={CHOOSE_LABEL}
          onChange={(hangar) => set({ hangar })}
        />
      </Field>
    </fieldset>
  );
}
