// Where the mechanic gets jobs: the airport they work from (or their home base), the airports near
// where they are now, and how far they travel.
import { actionControl } from '../../ui/actionControl';
import { useState, type FormEvent } from 'react';
import './workSettings.css';
import type { ApiClient } from '../../core/api/apiClient';
import { oneGoodFix } from '../../core/location/devicePosition';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { errorText, fieldErrors } from '../../core/api/apiError';
import { useAction } from '../../ui/useAction';
import { Field } from '../../ui/Field';
import { AirportInput } from '../../ui/jobs/AirportInput';
import { ResultLine, resultOf } from './ResultLine';
import type { NearbyAirport, WorkingFromInfo } from '../../core/api/records/workSettings';
import { LoadLine, useSectionLoad } from './sectionLoad';

export interface WorkingFromSettingsProps {
  api: ApiClient;
  radius: number | null;
  onMoved: () => Promise<unknown>;
}

export const NO_FIX_TEXT =
  'This phone would not say where it is. Allow location for Quorvel, or type the airport below.';
export const NO_AIRPORT_NEAR_TEXT =
  'No airport we know is near you. Type the one you are working from below.';

const savedText = (info: WorkingFromInfo): string =>
  info.workingFrom
    ? `Saved. You get jobs around ${info.workingFrom}.`
    : `Saved. You get jobs around ${info.homeBase}, your home base.`;

export function WorkingFromSettings({ api, radius, onMoved }: WorkingFromSettingsProps) {
  const [load, setInfo] = useSectionLoad(() => api.workingFrom());
  const action = useAction(SETTINGS_WORDS);
  const [nearest, setNearest] = useState<NearbyAirport[] | null>(null);
  const [airport, setAirport] = useState('');
  const [distance, setDistance] = useState(radius == null ? '' : String(radius));

  if (load.state === 'none') return null;
  const info = load.state === 'loaded' ? load.value : null;

  const moveTo = (ident: string | null) =>
    action.run(
      async () => {
        const answer = await api.setWorkingFrom(ident);
        setInfo(answer);
        setNearest(null);
        setAirport('');
        await onMoved().catch(() => undefined);
        return answer;
      },
      { onSuccess: savedText },
    );

  const findNearby = () =>
    action.run(async () => {
      const fix = await oneGoodFix();
      if (!fix.ok) {
        action.fail(NO_FIX_TEXT);
        return;
      }
      const answer = await api.airportsNearMe(fix.fix.latitude, fix.fix.longitude);
      if (answer.nearest.length === 0) action.fail(NO_AIRPORT_NEAR_TEXT);
      setNearest(answer.nearest);
    });

  function saveDistance(event: FormEvent) {
    event.preventDefault();
    const typed = distance;
    void action.run(
      async () => {
        await api.updateProfile({ serviceRadius: typed });
        await onMoved().catch(() => undefined);
      },
      {
        // The distance's own refusal is the line: the field has no message of its own.
        text: (error) =>
          fieldErrors(error, ['serviceRadius']).serviceRadius ?? errorText(error, SETTINGS_WORDS),
        onSuccess: () => `Saved. You are told about jobs within ${typed} of ${info?.alertsAround ?? ''}.`,
      },
    );
  }

  function chooseAirport(event: FormEvent) {
    event.preventDefault();
    void moveTo(airport.trim());
  }

  return (
    <section className="section working-from" aria-labelledby="working-from-heading">
      <h2 id="working-from-heading">{info?.title ?? 'Where you get jobs'}</h2>
      <LoadLine load={load} />
      {info && (
        <>
          {info.line && <p className="field-label">{info.line}</p>}
          {info.note && <p className="section-note">{info.note}</p>}
          <div className="actions">
            <button type="button" {...actionControl(action.busy)} onClick={() => void findNearby()}>
              {action.busy ? 'Working…' : 'Use where I am now'}
            </button>
            {info.workingFrom && (
              <button
                type="button"
                className="secondary"
                {...actionControl(action.busy)}
                onClick={() => void moveTo(null)}
              >
                {`Back to ${info.homeBase}`}
              </button>
            )}
          </div>
          {nearest && nearest.length > 0 && (
            <NearbyAirports nearest={nearest} busy={action.busy} onChoose={(ident) => void moveTo(ident)} />
          )}
          <ResultLine result={resultOf(action)} />
          <DistanceForm
            distance={distance}
            busy={action.busy}
            onChange={setDistance}
            onSubmit={saveDistance}
          />
          <form className="form" onSubmit={chooseAirport} noValidate>
            <Field label="Or name the airport" hint="Its identifier, like KBOI.">
              <AirportInput api={api} value={airport} onChange={setAirport} />
            </Field>
            <div className="actions">
              <button
                type="submit"
                className="secondary"
                disabled={airport.trim() === ''}
                {...actionControl(action.busy)}
              >
                Get jobs around it
              </button>
            </div>
          </form>
        </>
      )}
    </section>
  );
}

/** The airports near where the mechanic is now, each a button that moves their jobs there. */
function NearbyAirports({
  nearest,
  busy,
  onChoose,
}: {
  nearest: NearbyAirport[];
  busy: boolean;
  onChoose: (ident: string) => void;
}) {
  return (
    <div className="nearby-airports" role="group" aria-label="Airports near you">
      {nearest.map((near) => (
        <button
          key={near.ident}
          type="button"
          className="secondary"
          {...actionControl(busy)}
          onClick={() => onChoose(near.ident)}
        >
          {`${near.ident} · ${near.name} · ${near.miles} mi`}
        </button>
      ))}
    </div>
  );
}

/** How far the mechanic travels: the distance they are told about jobs within. */
function DistanceForm({
  distance,
  busy,
  onChange,
  onSubmit,
}: {
  distance: string;
  busy: boolean;
  onChange: (distance: string) => void;
  onSubmit: (event: FormEvent) => void;
}) {
  return (
    <form className="form" onSubmit={onSubmit} noValidate>
      <Field
        label="How far you travel"
        hint="You are told about jobs within this distance. The board still shows every job."
      >
        <input
          type="text"
          placeholder="e.g. 100 miles"
          value={distance}
          onChange={(e) => onChange(e.target.value)}
        />
      </Field>
      <div className="actions">
        <button
          type="submit"
          className="secondary"
          disabled={distance.trim() === ''}
          {...actionControl(busy)}
        >
          Save distance
        </button>
      </div>
    </form>
  );
}
