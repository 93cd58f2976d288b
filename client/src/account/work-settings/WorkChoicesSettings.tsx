// The kinds of aircraft and the makes the mechanic takes, and whether only avionics work.
import { actionControl } from '../../ui/actionControl';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { ChoiceRow, Field, FieldError } from '../../ui/Field';
import { CLASSES_HINT, MAKES_HINT, MAKES_PLACEHOLDER } from '../../ui/jobs/labels';
import { joinMakes, splitMakes } from '../../ui/jobs/workChoices';
import { hasErrors } from './fieldErrors';
import { ResultLine, resultOf } from './ResultLine';
import type { WorkChoicesChange, WorkChoicesInfo } from '../../core/api/records/workSettings';
import { LoadLine, useSectionLoad } from './sectionLoad';

const CHOICE_FIELDS = ['classes', 'makes', 'manualMakes'] as const;
type ChoiceErrors = Partial<Record<(typeof CHOICE_FIELDS)[number], string>>;

/** Ticking adds the kind at the end; unticking removes it. */
export function tickClass(classes: readonly string[], id: string, on: boolean): string[] {
  const without = classes.filter((c) => c !== id);
  return on ? [...without, id] : without;
}

const MAKES_INPUT = {
  autoCapitalize: 'words',
  autoComplete: 'off',
  autoCorrect: 'off',
  spellCheck: false,
} as const;

function ChoicesForm({
  api,
  loaded,
  onSaved,
}: {
  api: ApiClient;
  loaded: WorkChoicesInfo;
  onSaved: (info: WorkChoicesInfo) => void;
}) {
  const [classes, setClasses] = useState(loaded.classes);
  const [makes, setMakes] = useState(joinMakes(loaded.makes));
  const [avionicsOnly, setAvionicsOnly] = useState(loaded.avionicsOnly);
  const [manualMakes, setManualMakes] = useState(joinMakes(loaded.manualMakes ?? []));
  const action = useAction(SETTINGS_WORDS);
  // A refusal with field messages shows them instead of a line.
  const errors: ChoiceErrors = action.fieldErrors;
  const asksManualMakes = loaded.manualMakes !== undefined;

  function save(event: FormEvent) {
    event.preventDefault();
    const change: WorkChoicesChange = { classes, makes: splitMakes(makes), avionicsOnly };
    if (asksManualMakes) change.manualMakes = splitMakes(manualMakes);
    void action.run(() => api.setWorkChoices(change), {
      fields: CHOICE_FIELDS,
      onSuccess: (answer) => {
        onSaved(answer);
        // The form shows what the service kept, which may differ from what was typed.
        setClasses(answer.classes);
        setMakes(joinMakes(answer.makes));
        setAvionicsOnly(answer.avionicsOnly);
        if (answer.manualMakes !== undefined) setManualMakes(joinMakes(answer.manualMakes));
        return `Saved. ${answer.summary ?? ''}`.trim();
      },
    });
  }

  return (
    <form className="form" onSubmit={save} noValidate>
      <fieldset className="checks" aria-describedby="aircraft-classes-note">
        <legend className="field-label">Aircraft</legend>
        {loaded.options.classes.map((option) => (
          <ChoiceRow key={option.id} className="check">
            <input
              type="checkbox"
              checked={classes.includes(option.id)}
              onChange={(e) => setClasses(tickClass(classes, option.id, e.target.checked))}
            />
            <span>{option.label}</span>
          </ChoiceRow>
        ))}
        {errors.classes ? (
          <FieldError id="aircraft-classes-note">{errors.classes}</FieldError>
        ) : (
          <span id="aircraft-classes-note" className="field-note">
            {CLASSES_HINT}
          </span>
        )}
      </fieldset>
      <Field label="Makes" hint={MAKES_HINT} error={errors.makes}>
        <input
          type="text"
          placeholder={MAKES_PLACEHOLDER}
          {...MAKES_INPUT}
          value={makes}
          onChange={(e) => setMakes(e.target.value)}
        />
      </Field>
      <ChoiceRow className="check">
        <input type="checkbox" checked={avionicsOnly} onChange={(e) => setAvionicsOnly(e.target.checked)} />
        <span>Avionics work only</span>
      </ChoiceRow>
      {asksManualMakes && loaded.options.manualMakesLabel && (
        <Field
          label={loaded.options.manualMakesLabel}
          hint={loaded.options.manualMakesNote}
          error={errors.manualMakes}
        >
          <input
            type="text"
            placeholder="Cessna, Piper"
            {...MAKES_INPUT}
            value={manualMakes}
            onChange={(e) => setManualMakes(e.target.value)}
          />
        </Field>
      )}
      <div className="actions">
        <button type="submit" {...actionControl(action.busy)}>
          {action.busy ? 'Saving…' : 'Save'}
        </button>
      </div>
      <ResultLine result={hasErrors(errors) ? null : resultOf(action)} />
    </form>
  );
}

export function WorkChoicesSettings({ api }: { api: ApiClient }) {
  const [load, setInfo] = useSectionLoad(() => api.workChoices());
  if (load.state === 'none') return null;
  return (
    <section className="section" aria-labelledby="work-choices-heading">
      <h2 id="work-choices-heading">Work you take</h2>
      <LoadLine load={load} />
      {load.state === 'loaded' && (
        <>
          {load.value.note && <p className="section-note">{load.value.note}</p>}
          <ChoicesForm api={api} loaded={load.value} onSaved={setInfo} />
        </>
      )}
    </section>
  );
}
