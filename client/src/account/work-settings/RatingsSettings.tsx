// The mechanic's ratings and Inspection Authorization: what is on file, what waits on dispatch,
// and asking dispatch to change them.
import { actionControl } from '../../ui/actionControl';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { ChoiceRow, Field } from '../../ui/Field';
import { formatDate } from '../../ui/format/time';
import { ResultLine, resultOf } from './ResultLine';
import type { RatingsOnFile, RatingsSet } from '../../core/api/records/workSettings';
import { LoadLine, useSectionLoad } from './sectionLoad';

const RATING_LABELS: readonly [keyof RatingsSet, string][] = [
  ['airframe', 'Airframe'],
  ['powerplant', 'Powerplant'],
  ['ia', 'Inspection Authorization'],
];

/** "Airframe, Powerplant", or "None". */
export function ratingsText(set: RatingsSet): string {
  const held = RATING_LABELS.filter(([key]) => set[key]).map(([, label]) => label);
  return held.length ? held.join(', ') : 'None';
}

function AskForm({
  api,
  info,
  onSent,
}: {
  api: ApiClient;
  info: RatingsOnFile;
  onSent: (info: RatingsOnFile) => void;
}) {
  const start = info.asked ?? info.onFile;
  const [held, setHeld] = useState<RatingsSet>({
    airframe: start.airframe,
    powerplant: start.powerplant,
    ia: start.ia,
  });
  const [note, setNote] = useState(info.asked?.note ?? '');
  const action = useAction(SETTINGS_WORDS);

  function send(event: FormEvent) {
    event.preventDefault();
    void action.run(() => api.askForRatings({ ...held, note }), {
      onSuccess: (answer) => {
        onSent(answer);
        return 'Sent to dispatch. You will be told when it has been checked.';
      },
    });
  }

  return (
    <form className="form" onSubmit={send} noValidate>
      <fieldset className="checks">
        <legend className="field-label">What you hold now</legend>
        {RATING_LABELS.map(([key, label]) => (
          <ChoiceRow key={key} className="check">
            <input
              type="checkbox"
              checked={held[key]}
              onChange={(e) => setHeld({ ...held, [key]: e.target.checked })}
            />
            <span>{label}</span>
          </ChoiceRow>
        ))}
      </fieldset>
      <Field label="Anything dispatch should know (optional)" hint="For example, the date it was issued.">
        <textarea rows={2} maxLength={info.maxNote} value={note} onChange={(e) => setNote(e.target.value)} />
      </Field>
      <div className="actions">
        <button type="submit" {...actionControl(action.busy)}>
          {action.busy ? 'Sending…' : info.asked ? 'Send the change again' : 'Ask dispatch to update'}
        </button>
      </div>
      <ResultLine result={resultOf(action)} />
    </form>
  );
}

export function RatingsSettings({ api }: { api: ApiClient }) {
  const [load, setInfo] = useSectionLoad(() => api.ratingsOnFile());
  if (load.state === 'none') return null;
  const info = load.state === 'loaded' ? load.value : null;
  return (
    <section className="section" aria-labelledby="ratings-heading">
      <h2 id="ratings-heading">Ratings and qualifications</h2>
      <LoadLine load={load} />
      {info && (
        <>
          <dl className="facts settings-facts">
            <dt>On file</dt>
            <dd>
              {ratingsText(info.onFile)}
              {info.onFile.iaValidUntil && (
                <span className="meta block">{`IA valid to ${formatDate(info.onFile.iaValidUntil)}`}</span>
              )}
            </dd>
            {info.asked && (
              <>
                <dt>Waiting on dispatch</dt>
                <dd>{ratingsText(info.asked)}</dd>
              </>
            )}
          </dl>
          {info.note && <p className="section-note">{info.note}</p>}
          <AskForm key={JSON.stringify(info.asked)} api={api} info={info} onSent={setInfo} />
        </>
      )}
    </section>
  );
}
