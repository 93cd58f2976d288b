// The operator's "Post an AOG" screen: one long form describing a grounded or due aircraft, with
// look-ups while typing (the airport's point, mechanics near it, the FAA registry), the total with
// the service fee, and the post, after which the card-hold page opens when the service asks for it.
import { useEffect, useRef, useState, type FormEvent, type InputHTMLAttributes, type Ref } from 'react';
import { useErrorFocus, withoutErrors } from '../../ui/useErrorFocus';
import type { Me } from '../../core/api/records/account';
import { openExternal } from '../../core/device/openExternal';
import type { GeoPoint } from '../../core/api/records/board';
import { NO_FIX_TEXT, oneGoodFix } from '../../core/location/devicePosition';
import { Field } from '../../ui/Field';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { AirportInput, type AirportSearch } from '../../ui/jobs/AirportInput';
import {
  CERTIFICATIONS,
  ISSUE_MAX_LENGTH,
  URGENCIES,
  URGENCY_DESCRIPTIONS,
  URGENCY_LABELS,
  WANTED_SLOT_LABELS,
  WANTED_SLOTS,
} from '../../ui/jobs/labels';
import type { WantedSlot } from '../../core/api/records/job';
import { CoveredWork } from './CoveredWork';
import { readServiceFees, totalWithFeeText } from './feeTotal';
import { type ServiceFees } from '../../core/api/records/lookups';
import {
  ADDRESS_MAX_LENGTH,
  airportCodeOf,
  FIX_FIELDS_TEXT,
  hasBudget,
  isAirportCode,
  LAST_BEFORE_FIRST_TEXT,
  localIsoDate,
  noMechanicsNearText,
  normaliseTail,
  PASSED_DAY_TEXT,
  REGISTRY_NOTE,
  registryLine,
  startJobForm,
  submitProblem,
  tickCertification,
  tickMaintenanceData,
  type FieldErrors,
  type JobForm,
} from './jobForm';
import { type AircraftRegistryRecord } from '../../core/api/records/lookups';
import { loadPostContact } from './postContact';
import { sendJobPost, type PostApi, type UnplacedCardHold } from './postJob';
import { PinPicker, type LocateResult } from './PinPicker';
import {
  CHOOSE_LABEL,
  HANGAR_ANSWERS,
  HANGAR_LABELS,
  MAINTENANCE_DATA,
  MAINTENANCE_DATA_LABELS,
  MAINTENANCE_DATA_NOTE,
  MAINTENANCE_DATA_QUESTION,
  RAMP_ACCESS,
  RAMP_ACCESS_LABELS,
  RAMP_ACCESS_NOTE,
  RAMP_ACCESS_QUESTION,
  WORK_TYPE_LABELS,
  WORK_TYPES,
  workTypeNote,
  type HangarAvailable,
  type RampAccess,
  type WorkType,
} from './rules';
import { useDelayedLookup } from './useDelayedLookup';

export const AIRPORT_POINT_DELAY_MS = 400;
export const MECHANICS_NEAR_DELAY_MS = 500;
export const REGISTRY_DELAY_MS = 500;

export const WORK_TYPE_DEFAULT_HINT =
  'An annual, or a major repair or alteration, is offered only to mechanics holding a current Inspection Authorization.';
export const AVIONICS_NOTE =
  'Airframe and Powerplant are FAA ratings. Avionics is not: a mechanic can install and troubleshoot avionics, but repairing an instrument, and the transponder and altimeter tests (14 CFR 91.411, 91.413), are repair-station work.';
export const BUDGET_ASKED_TEXT = 'Enter a budget for the first mechanic to accept it at that price.';
export const BUDGET_HINT =
  'Leave it blank and mechanics send you their price. You pay by card when the work is done: a saved card is charged automatically, or tap Pay on the job.';
export const FIRST_WITH_BUDGET =
  'Fastest. A verified mechanic near you takes it at your budget the moment they tap Accept.';
export const FIRST_WITHOUT_BUDGET =
  'Needs a budget, so they know the price when they accept. Tap to enter one.';

/** The members of the form typed as one line of text. */
type TextMember =
  | 'tailNumber'
  | 'aircraftMakeModel'
  | 'budget'
  | 'locationAddress'
  | 'contactName'
  | 'contactPhone'
  | 'contactEmail'
  | 'operatorName';

/** The calls the form makes. */
export interface PostFormApi extends AirportSearch, PostApi {
  serviceFees(): Promise<unknown>;
  airportPoint(code: string): Promise<unknown>;
  mechanicsNear(code: string): Promise<unknown>;
  lookupAircraft(registration: string): Promise<unknown>;
}

export interface PostJobFormProps {
  api: PostFormApi;
  me: Me | null;
  onBack: () => void;
  /** The new job's id, and the card hold still to place when its page did not open. */
  onPosted: (id: string, unplacedCardHold: UnplacedCardHold | null) => void;
  /** Opens an outside address; the system's browser by default. */
  openAddress?: (url: string) => Promise<void>;
}

function pointOf(answer: unknown): GeoPoint | null {
  const { latitude, longitude } = (answer ?? {}) as { latitude?: unknown; longitude?: unknown };
  return typeof latitude === 'number' && typeof longitude === 'number' ? { latitude, longitude } : null;
}

async function locateDevice(): Promise<LocateResult> {
  try {
    const found = await oneGoodFix();
    return found.ok
      ? { latitude: found.fix.latitude, longitude: found.fix.longitude }
      : { problem: found.reason };
  } catch {
    return { problem: NO_FIX_TEXT };
  }
}

export function PostJobForm({ api, me, onBack, onPosted, openAddress = openExternal }: PostJobFormProps) {
  const [form, setForm] = useState<JobForm>(() => startJobForm(me, loadPostContact()));
  const [today] = useState(localIsoDate);
  const [errors, setErrors] = useState<FieldErrors>({});
  const [formError, setFormError] = useState<string | null>(null);
  const [posting, setPosting] = useState(false);
  const [pin, setPin] = useState<GeoPoint | null>(null);
  const [airportPoint, setAirportPoint] = useState<GeoPoint | null>(null);
  const [near, setNear] = useState<{ code: string; near: unknown } | null>(null);
  const [registry, setRegistry] = useState<AircraftRegistryRecord | null>(null);
  const [fees, setFees] = useState<ServiceFees | null>(null);
  const [budgetAsked, setBudgetAsked] = useState(false);
  const budgetRef = useRef<HTMLInputElement>(null);
  const fromRef = useRef<HTMLInputElement>(null);
  const toRef = useRef<HTMLInputElement>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    let current = true;
    api.serviceFees().then(
      (answer) => {
        if (current) setFees(readServiceFees(answer));
      },
      () => {
        // Without the fees only the total sentence is left out.
      },
    );
    return () => {
      current = false;
      mounted.current = false;
    };
  }, [api]);

  const clearError = (...fields: string[]) => setErrors((e) => withoutErrors(e, ...fields));
  // A field's message goes as soon as the field changes.
  const set = (changes: Partial<JobForm>) => {
    setForm((f) => ({ ...f, ...changes }));
    clearError(...Object.keys(changes));
  };
  const { root: formRef, refused } = useErrorFocus<HTMLFormElement>();

  const code = airportCodeOf(form.airportCode);
  const registration = normaliseTail(form.tailNumber);

  useDelayedLookup(
    code.length >= 3 ? code : null,
    AIRPORT_POINT_DELAY_MS,
    (key) => api.airportPoint(key),
    (_key, answer) => setAirportPoint(pointOf(answer)),
  );
  useDelayedLookup(
    isAirportCode(code) ? code : null,
    MECHANICS_NEAR_DELAY_MS,
    (key) => api.mechanicsNear(key),
    (_key, answer) => {
      if (answer === null || typeof answer !== 'object') return;
      const { ident, mechanicsNear } = answer as { ident?: unknown; mechanicsNear?: unknown };
      if (typeof ident === 'string') setNear({ code: ident, near: mechanicsNear });
    },
  );
  useDelayedLookup(
    registration,
    REGISTRY_DELAY_MS,
    (key) => api.lookupAircraft(key),
    (_key, answer) => {
      const record =
        answer !== null && typeof answer === 'object' ? (answer as AircraftRegistryRecord) : null;
      setRegistry(record);
      if (record?.model) {
        const filled = [record.make, record.model].filter(Boolean).join(' ');
        setForm((f) => (f.aircraftMakeModel.trim() === '' ? { ...f, aircraftMakeModel: filled } : f));
      }
    },
  );

  const airportHint = near && near.code === code && !near.near ? noMechanicsNearText(code) : undefined;
  const registryHint =
    registry && registration !== null && registry.tail === `N${registration}` && registry.model
      ? `FAA registry: ${registryLine(registry)}. ${REGISTRY_NOTE}`
      : undefined;
  const withBudget = hasBudget(form);
  const firstShown = withBudget && form.matchMode !== 'CHOOSE';
  const planned = form.urgency === 'SCHEDULING_AHEAD';
  const budgetHint =
    budgetAsked && !withBudget
      ? BUDGET_ASKED_TEXT
      : `${totalWithFeeText(form.budget, form.aircraftMakeModel, fees)}${BUDGET_HINT}`;

  function chooseFirst() {
    set({ matchMode: 'FIRST' });
    if (withBudget) return;
    setBudgetAsked(true);
    budgetRef.current?.focus({ preventScroll: true });
    budgetRef.current?.scrollIntoView({ behavior: 'smooth', block: 'center' });
  }

  function stop(field: string, message: string, input?: HTMLElement | null) {
    setErrors({ [field]: message });
    setFormError(FIX_FIELDS_TEXT);
    input?.scrollIntoView({ block: 'center' });
    refused();
  }

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (posting) return;
    // The date inputs' own check of their minimum day comes first.
    if (fromRef.current && !fromRef.current.checkValidity())
      return stop('wantedFrom', PASSED_DAY_TEXT, fromRef.current);
    if (toRef.current && !toRef.current.checkValidity())
      return stop('wantedTo', LAST_BEFORE_FIRST_TEXT, toRef.current);
    const problem = submitProblem(form, today);
    if (problem) return stop(problem.field, problem.message);

    setPosting(true);
    setErrors({});
    setFormError(null);
    try {
      const outcome = await sendJobPost(api, form, pin, openAddress);
      if (outcome.posted) {
        onPosted(outcome.id, outcome.unplacedCardHold);
        return;
      }
      if (!mounted.current) return;
      setErrors(outcome.fieldErrors);
      setFormError(outcome.formError);
      refused();
    } finally {
      if (mounted.current) setPosting(false);
    }
  }

  const dateChange = (changes: Partial<JobForm>) => {
    clearError('wantedFrom', 'wantedTo');
    set(changes);
  };

  /** A one-line text field bound to its member of the form; its error is the member's own. */
  const textField = (
    name: TextMember,
    label: string,
    input: InputHTMLAttributes<HTMLInputElement> & { ref?: Ref<HTMLInputElement> },
    hint?: string,
  ) => (
    <Field label={label} error={name === 'operatorName' ? undefined : errors[name]} hint={hint}>
      <input
        type="text"
        name={name}
        value={form[name]}
        onChange={(e) => set({ [name]: e.target.value })}
        {...input}
      />
    </Field>
  );

  return (
    <main className="shell with-tabs job-form">
      <ScreenHeader title="Post an AOG" onBack={onBack} />
      <form ref={formRef} className="form" noValidate onSubmit={(e) => void submit(e)}>
        {textField('tailNumber', 'Tail number', {
          placeholder: 'N172AB',
          autoCapitalize: 'characters',
          autoCorrect: 'off',
          autoComplete: 'off',
          spellCheck: false,
        })}
        <Field label="Airport" error={errors.airportCode} hint={airportHint}>
          <AirportInput api={api} value={form.airportCode} onChange={(text) => set({ airportCode: text })} />
        </Field>
        {textField('aircraftMakeModel', 'Aircraft type', { placeholder: 'Cessna 172S' }, registryHint)}
        <Field label="What's wrong?" error={errors.issueDescription}>
          <textarea
            name="issueDescription"
            value={form.issueDescription}
            maxLength={ISSUE_MAX_LENGTH}
            placeholder="Describe the squawk, symptoms, any troubleshooting done…"
            onChange={(e) => set({ issueDescription: e.target.value })}
          />
        </Field>

        <fieldset aria-describedby={errors.urgency ? 'urgency-error' : undefined}>
          <legend className="field-label">How urgent?</legend>
          {URGENCIES.map((urgency) => (
            <label key={urgency} className="choice">
              <input
                type="radio"
                name="urgency"
                checked={form.urgency === urgency}
                onChange={() => set({ urgency })}
              />
              <span className="choice-text">
                <span className="choice-label">{URGENCY_LABELS[urgency]}</span>
                <span className="choice-hint">{URGENCY_DESCRIPTIONS[urgency]}</span>
              </span>
            </label>
          ))}
          {errors.urgency && (
            <span id="urgency-error" className="field-note error" role="alert">
              {errors.urgency}
            </span>
          )}
        </fieldset>

        {planned && (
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
              <select
                value={form.wantedSlot}
                onChange={(e) => set({ wantedSlot: e.target.value as WantedSlot })}
              >
                {WANTED_SLOTS.map((slot) => (
                  <option key={slot} value={slot}>
                    {WANTED_SLOT_LABELS[slot]}
                  </option>
                ))}
              </select>
            </Field>
            <Field
              label="Is a hangar available for the work?"
              hint="An annual or a 100-hour opens the aircraft up for a day or more. Mechanics will ask."
            >
              <select
                value={form.hangar}
                onChange={(e) => set({ hangar: e.target.value as HangarAvailable | '' })}
              >
                <option value="">{CHOOSE_LABEL}</option>
                {HANGAR_ANSWERS.map((answer) => (
                  <option key={answer} value={answer}>
                    {HANGAR_LABELS[answer]}
                  </option>
                ))}
              </select>
            </Field>
          </fieldset>
        )}

        <Field label="Kind of work" hint={workTypeNote(form.workType) ?? WORK_TYPE_DEFAULT_HINT}>
          <select value={form.workType} onChange={(e) => set({ workType: e.target.value as WorkType })}>
            {WORK_TYPES.map((type) => (
              <option key={type} value={type}>
                {WORK_TYPE_LABELS[type]}
              </option>
            ))}
          </select>
        </Field>

        <fieldset
          className="checks"
          aria-describedby={
            [
              errors.certifications && 'certifications-error',
              form.certifications.includes('Avionics') && 'avionics-note',
            ]
              .filter(Boolean)
              .join(' ') || undefined
          }
        >
          <legend className="field-label">Certifications needed</legend>
          {CERTIFICATIONS.map((cert) => (
            <label key={cert} className="check">
              <input
                type="checkbox"
                checked={form.certifications.includes(cert)}
                onChange={(e) =>
                  set({ certifications: tickCertification(form.certifications, cert, e.target.checked) })
                }
              />
              <span>{cert}</span>
            </label>
          ))}
          {errors.certifications && (
            <span id="certifications-error" className="field-note error" role="alert">
              {errors.certifications}
            </span>
          )}
          {form.certifications.includes('Avionics') && (
            <span id="avionics-note" className="field-note">
              {AVIONICS_NOTE}
            </span>
          )}
        </fieldset>

        <fieldset className="checks" aria-describedby="maintenance-data-note">
          <legend className="field-label">{MAINTENANCE_DATA_QUESTION}</legend>
          {MAINTENANCE_DATA.map((value) => (
            <label key={value} className="check">
              <input
                type="checkbox"
                checked={form.maintenanceData.includes(value)}
                onChange={(e) =>
                  set({ maintenanceData: tickMaintenanceData(form.maintenanceData, value, e.target.checked) })
                }
              />
              <span>{MAINTENANCE_DATA_LABELS[value]}</span>
            </label>
          ))}
          <span id="maintenance-data-note" className="field-note">
            {MAINTENANCE_DATA_NOTE}
          </span>
        </fieldset>

        <label className="choice">
          <input
            type="checkbox"
            checked={form.requiresIA}
            onChange={(e) => set({ requiresIA: e.target.checked })}
          />
          <span className="choice-text">
            <span className="choice-label">Requires Inspection Authorization (IA)</span>
            <span className="choice-hint">
              Tick for an annual inspection, or a major repair or alteration. Only mechanics holding a current
              IA will be able to accept it.
            </span>
          </span>
        </label>

        <CoveredWork form={form} errors={errors} set={set} clearError={clearError} />

        {textField(
          'budget',
          'Budget (optional, USD)',
          { ref: budgetRef, inputMode: 'decimal', placeholder: '450' },
          budgetHint,
        )}

        <fieldset>
          <legend className="field-label">Who gets the job?</legend>
          <label className="choice">
            <input
              type="radio"
              name="matchMode"
              checked={firstShown}
              aria-describedby={withBudget ? undefined : 'first-needs-budget'}
              onChange={chooseFirst}
            />
            <span className="choice-text">
              <span className="choice-label">The first qualified mechanic to accept</span>
              <span id="first-needs-budget" className="choice-hint">
                {withBudget ? FIRST_WITH_BUDGET : FIRST_WITHOUT_BUDGET}
              </span>
            </span>
          </label>
          <label className="choice">
            <input
              type="radio"
              name="matchMode"
              checked={!firstShown}
              onChange={() => set({ matchMode: 'CHOOSE' })}
            />
            <span className="choice-text">
              <span className="choice-label">Let me choose</span>
              <span className="choice-hint">
                Mechanics answer with when they can be there and their price. You see who, how far and their
                reviews, and pick one. You see what each costs in all, our service fee included.
              </span>
            </span>
          </label>
        </fieldset>

        <div className="job-form-part">
          <h2>How the mechanic reaches you</h2>
          <p className="section-note">
            Released to the mechanic who accepts this job, and to nobody else. It never appears on the public
            board.
          </p>
        </div>

        {textField(
          'locationAddress',
          'Where is the aircraft?',
          {
            maxLength: ADDRESS_MAX_LENGTH,
            autoComplete: 'street-address',
            placeholder: 'Street address and city, or the FBO by name',
          },
          "Your mechanic's directions go here. Add the hangar, ramp or gate if it helps.",
        )}
        <Field label={RAMP_ACCESS_QUESTION} hint={RAMP_ACCESS_NOTE}>
          <select
            value={form.rampAccess}
            onChange={(e) => set({ rampAccess: e.target.value as RampAccess | '' })}
          >
            <option value="">{CHOOSE_LABEL}</option>
            {RAMP_ACCESS.map((answer) => (
              <option key={answer} value={answer}>
                {RAMP_ACCESS_LABELS[answer]}
              </option>
            ))}
          </select>
        </Field>

        <div className="field" role="group" aria-labelledby="pin-label">
          <span id="pin-label" className="field-label">
            Drop a pin on the aircraft
          </span>
          <PinPicker
            airport={code.length >= 3 ? airportPoint : null}
            airportCode={code}
            value={pin}
            onChange={setPin}
            onLocate={locateDevice}
          />
          {errors.aircraftPin && (
            <span className="field-note error" role="alert">
              {errors.aircraftPin}
            </span>
          )}
        </div>

        {textField('contactName', 'Contact name', { autoComplete: 'name' })}
        {textField('contactPhone', 'Contact phone', { type: 'tel', autoComplete: 'tel' })}
        {me?.textsAvailable === true && (
          <label className="choice">
            <input
              type="checkbox"
              checked={form.textUpdates}
              onChange={(e) => set({ textUpdates: e.target.checked })}
            />
            <span className="choice-text">
              <span className="choice-label">Text me updates about this job</span>
              <span className="choice-hint">
                Quorvel will text this number when a mechanic is matched and as the job moves. Message
                frequency varies by job. Msg &amp; data rates may apply. Reply STOP to opt out, HELP for help.
                Not required to post a job.
              </span>
            </span>
          </label>
        )}
        {textField('contactEmail', 'Contact email', { type: 'email', autoComplete: 'email' })}
        {textField('operatorName', 'Operator or company (optional)', { autoComplete: 'organization' })}

        <div className="job-form-foot">
          {formError && (
            <p className="error" role="alert">
              {formError}
            </p>
          )}
          <button type="submit" disabled={posting}>
            {posting ? 'Posting…' : 'Post to the board'}
          </button>
          <p className="section-note">
            A hold goes on your card when you post, like at a gas pump. Nothing is charged until the work is
            done.
          </p>
        </div>
      </form>
    </main>
  );
}
