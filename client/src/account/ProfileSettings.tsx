// The profile section: the name (and, for a mechanic, home base and travel distance) read and
// edited, and for a mechanic what customers see.
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { ApiError } from '../core/api/apiError';
import { Field } from '../ui/Field';
import { AirportInput } from '../ui/jobs/AirportInput';
import { milesEntry, milesText } from '../ui/jobs/entry';
import { ALWAYS_SHOWN_NOTE, PROFILE_VISIBILITY, type ProfileField } from '../ui/jobs/labels';
import { settingsErrorText } from './settingsTexts';
import { ErrorLine } from '../signin/SignInPanel';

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

function fieldErrorsOf(details: unknown): ProfileErrors {
  const errors: ProfileErrors = {};
  if (typeof details !== 'object' || details === null) return errors;
  for (const key of ['fullName', 'homeBaseAirport', 'serviceRadius'] as const) {
    const message = (details as Record<string, unknown>)[key];
    if (typeof message === 'string') errors[key] = message;
  }
  return errors;
}

export function ProfileSettings({ api, me, onMeChanged }: ProfileProps) {
  const mechanic = me.mechanic;
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(me.user.fullName ?? '');
  const [homeBase, setHomeBase] = useState(mechanic?.homeBaseAirport ?? '');
  const [radius, setRadius] = useState(radiusField(mechanic?.serviceRadius));
  const [errors, setErrors] = useState<ProfileErrors>({});
  const [saving, setSaving] = useState(false);

  async function save(event: FormEvent) {
    event.preventDefault();
    // The distance goes to the service as a number of miles, never as text with a unit.
    const miles = milesEntry(radius);
    if (mechanic && miles.error !== undefined) {
      setErrors({ serviceRadius: miles.error });
      return;
    }
    setErrors({});
    setSaving(true);
    try {
      await api.updateProfile(
        mechanic
          ? { fullName: name, homeBaseAirport: homeBase, serviceRadius: miles.value }
          : { fullName: name },
      );
      onMeChanged(await api.me());
      setEditing(false);
    } catch (error) {
      const fields = error instanceof ApiError ? fieldErrorsOf(error.details) : {};
      setErrors(Object.keys(fields).length ? fields : { fullName: settingsErrorText(error) });
    } finally {
      setSaving(false);
    }
  }

  return (
    <section className="section" aria-labelledby="profile-heading">
      <h2 id="profile-heading">Profile</h2>
      {editing ? (
        <form className="form" onSubmit={(e) => void save(e)} noValidate>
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
            <button type="submit" disabled={saving}>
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
  const [busy, setBusy] = useState(false);
  const [saved, setSaved] = useState<string | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  if (!shows) return null;

  async function change(field: ProfileField, on: boolean, sentence: string) {
    setBusy(true);
    setSaved(null);
    setFailure(null);
    try {
      await api.updateProfile({ shows: { [field]: on } });
      onMeChanged(await api.me());
      setSaved(`Saved. ${sentence}`);
    } catch (error) {
      setFailure(settingsErrorText(error));
    } finally {
      setBusy(false);
    }
  }

  return (
    <section className="section" aria-labelledby="visibility-heading">
      <h2 id="visibility-heading">What customers see</h2>
      <p className="section-note">{`Untick anything you would rather keep back. ${ALWAYS_SHOWN_NOTE}`}</p>
      <fieldset className="settings-choices">
        <legend>Show customers my</legend>
        {PROFILE_VISIBILITY.map(({ field, label, shown, hidden }) => {
          const on = shows[field] !== false;
          return (
            <label key={field} className="choice">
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
            </label>
          );
        })}
      </fieldset>
      {saved && (
        <p className="settings-line" role="status">
          {saved}
        </p>
      )}
      <ErrorLine text={failure} />
    </section>
  );
}
