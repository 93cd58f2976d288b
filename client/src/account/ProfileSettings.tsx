// The profile section: the name (and, for a mechanic, home base and travel distance) read and
// edited, and for a mechanic what customers see.
import { actionControl } from '../ui/actionControl';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { ChoiceRow, Field } from '../ui/Field';
import type { Me } from '../core/api/records/account';
import { AirportInput } from '../ui/jobs/AirportInput';
import { milesEntry, milesText } from '../ui/jobs/entry';
import {
  ALWAYS_SHOWN_NOTE,
  PROFILE_VISIBILITY_FIELDS,
  PROFILE_VISIBILITY_TEXTS,
  type ProfileField,
} from '../ui/jobs/labels';
import { SETTINGS_WORDS } from '../ui/format/settingsTexts';
import { useAction } from '../ui/useAction';
import { ErrorLine } from '../ui/ErrorLine';

export interface ProfileProps {
  api: ApiClient;
  me: Me;
  onMeChanged: (me: Me) => void;
}

type ProfileErrors = Partial<Record<'fullName' | 'homeBaseAirport' | 'serviceRadius', string>>;

/** The distance to start the field from: the record's miles, without a unit to type around. */
const radiusField = (radius: number | string | null | undefined): string => {
  const miles = milesEntry(String(radius ?? '')).value;
  return miles === undefined ? String(radius ?? '') : String(miles);
};

const PROFILE_FIELDS = ['fullName', 'homeBaseAirport', 'serviceRadius'] as const;

export function ProfileSettings({ api, me, onMeChanged }: ProfileProps) {
  const mechanic = me.mechanic;
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(me.user.fullName ?? '');
  const [homeBase, setHomeBase] = useState(mechanic?.homeBaseAirport ?? '');
  const [radius, setRadius] = useState(radiusField(mechanic?.serviceRadius));
  const action = useAction(SETTINGS_WORDS);
  const saving = action.busy;
  // A refusal without field messages shows its line under the name.
  const fields: ProfileErrors = action.fieldErrors;
  const errors: ProfileErrors =
    Object.keys(fields).length || !action.error ? fields : { fullName: action.error };

  function save(event: FormEvent) {
    event.preventDefault();
    // The distance goes to the service as a number of miles, never as text with a unit.
    const miles = milesEntry(radius);
    if (mechanic && miles.error !== undefined) {
      action.fail(null, { serviceRadius: miles.error });
      return;
    }
    void action.run(
      async () => {
        await api.updateProfile(
          mechanic
            ? { fullName: name, homeBaseAirport: homeBase, serviceRadius: miles.value }
            : { fullName: name },
        );
        return api.me();
      },
      {
        fields: PROFILE_FIELDS,
        onSuccess: (me) => {
          onMeChanged(me);
          setEditing(false);
        },
      },
    );
  }

  return (
    <section className="section" aria-labelledby="profile-heading">
      <h2 id="profile-heading">Profile</h2>
      {editing ? (
        <form className="form" onSubmit={save} noValidate>
          <Field
            label="First and last name"
            hint={
              mechanic
                ? 'As on your FAA certificate. A verified mechanic who changes it is checked again by dispatch.'
                : undefined
            }
            error={errors.fullName}
          >
            <input type="text" autoComplete="name" value={name} onChange={(e) => setName(e.target.value)} />
          </Field>
          {mechanic && (
            <>
              <Field
                label="Home base airport"
                hint="Distances on the board are measured from here."
                error={errors.homeBaseAirport}
              >
                <AirportInput api={api} value={homeBase} onChange={setHomeBase} />
              </Field>
              <Field label="How far you travel" error={errors.serviceRadius}>
                <input
                  type="text"
                  placeholder="e.g. 100mi"
                  value={radius}
                  onChange={(e) => setRadius(e.target.value)}
                />
              </Field>
            </>
          )}
          <div className="actions">
            <button type="submit" {...actionControl(saving)}>
              {saving ? 'Saving…' : 'Save'}
            </button>
            <button type="button" className="secondary" onClick={() => setEditing(false)}>
              Cancel
            </button>
          </div>
        </form>
      ) : (
        <>
          <dl className="facts settings-facts">
            <dt>Name</dt>
            <dd>{me.user.fullName}</dd>
            {mechanic && (
              <>
                <dt>Home base</dt>
                <dd>{mechanic.homeBaseAirport || '-'}</dd>
                <dt>Travels</dt>
                <dd>{milesText(mechanic.serviceRadius) || '-'}</dd>
              </>
            )}
          </dl>
          <div className="actions">
            <button type="button" className="secondary" onClick={() => setEditing(true)}>
              Edit
            </button>
          </div>
        </>
      )}
    </section>
  );
}

export function ProfileVisibility({ api, me, onMeChanged }: ProfileProps) {
  const shows = me.mechanic?.shows;
  const action = useAction(SETTINGS_WORDS);
  const busy = action.busy;
  const saved = action.done;
  if (!shows) return null;

  const change = (field: ProfileField, on: boolean, sentence: string) =>
    action.run(
      async () => {
        await api.updateProfile({ shows: { [field]: on } });
        return api.me();
      },
      {
        onSuccess: (me) => {
          onMeChanged(me);
          return `Saved. ${sentence}`;
        },
      },
    );

  return (
    <section className="section" aria-labelledby="visibility-heading">
      <h2 id="visibility-heading">What customers see</h2>
      <p className="section-note">{`Untick anything you would rather keep back. ${ALWAYS_SHOWN_NOTE}`}</p>
      <fieldset className="settings-choices">
        <legend>Show customers my</legend>
        {PROFILE_VISIBILITY_FIELDS.map((field) => {
          const { label, shown, hidden } = PROFILE_VISIBILITY_TEXTS[field];
          const on = shows[field] !== false;
          return (
            <ChoiceRow key={field} className="choice">
              <input
                type="checkbox"
                checked={on}
                disabled={busy}
                onChange={(e) => void change(field, e.target.checked, e.target.checked ? shown : hidden)}
              />
              <span>
                <span className="choice-label">{label}</span>
                <br />
                <span className="choice-hint">{on ? shown : hidden}</span>
              </span>
            </ChoiceRow>
          );
        })}
      </fieldset>
      {saved && (
        <p className="settings-line" role="status">
          {saved}
        </p>
      )}
      <ErrorLine text={action.error} />
    </section>
  );
}
