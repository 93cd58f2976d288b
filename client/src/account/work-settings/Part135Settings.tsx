// Whether the mechanic may be offered Part 135, Part 121 and air tour work.
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { ResultLine, resultOf } from './ResultLine';
import type { CoveredWorkEligibility, EligibilityChoice } from '../../core/api/records/workSettings';
import { LoadLine, useSectionLoad } from './sectionLoad';
import { ChoiceRow } from '../../ui/Field';

const savedText = (eligible: boolean): string =>
  eligible
    ? 'Saved: eligible. You are offered Part 135, Part 121 and air tour jobs.'
    : 'Saved: not eligible. You are offered those jobs only as emergency maintenance.';

function Choice({
  choice,
  value,
  checked,
  disabled,
  onPick,
}: {
  choice: EligibilityChoice;
  value: boolean;
  checked: boolean;
  disabled: boolean;
  onPick: (value: boolean) => void;
}) {
  return (
    <ChoiceRow className="choice">
      <input
        type="radio"
        name="eligible-for-covered-work"
        checked={checked}
        disabled={disabled}
        onChange={() => onPick(value)}
      />
      <span>
        <span className="choice-label">{choice.label}</span>
        <br />
        <span className="choice-hint">{choice.means}</span>
      </span>
    </ChoiceRow>
  );
}

export function Part135Settings({ api }: { api: ApiClient }) {
  const [load, setInfo] = useSectionLoad(() => api.drugProgram());
  const action = useAction(SETTINGS_WORDS);
  if (load.state === 'none') return null;
  const info: CoveredWorkEligibility | null = load.state === 'loaded' ? load.value : null;

  const change = (inProgram: boolean) =>
    action.run(() => api.setDrugProgram(inProgram), {
      onSuccess: (answer) => {
        setInfo(answer);
        return savedText(answer.inProgram);
      },
    });

  const notes = info?.notes ?? (info?.note ? [info.note] : []);
  return (
    <section className="section" aria-labelledby="covered-work-heading">
      <h2 id="covered-work-heading">Part 135, Part 121 and air tour work</h2>
      <LoadLine load={load} />
      {info &&
        (info.choices ? (
          <fieldset className="settings-choices">
            <legend>{info.choices.question}</legend>
            {(
              [
                [info.choices.eligible, true],
                [info.choices.notEligible, false],
              ] as const
            ).map(([choice, value]) => (
              <Choice
                key={String(value)}
                choice={choice}
                value={value}
                checked={info.inProgram === value}
                disabled={action.busy}
                onPick={(v) => void change(v)}
              />
            ))}
          </fieldset>
        ) : (
          <ChoiceRow className="check">
            <input
              type="checkbox"
              checked={info.inProgram}
              disabled={action.busy}
              onChange={(e) => void change(e.target.checked)}
            />
            <span>{info.label}</span>
          </ChoiceRow>
        ))}
      <ResultLine result={resultOf(action)} />
      {notes.map((note) => (
        <p key={note} className="section-note">
          {note}
        </p>
      ))}
    </section>
  );
}
