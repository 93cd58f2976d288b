// The pricing settings, edited as one record in a fold of the business page: the saved record's
// summary on the fold, one field per setting, and a save that sends the whole record. A refusal
// from the service names its fields, and each message shows under its field.
import { refusalLine, useErrorFocus } from '../../ui/useErrorFocus';
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { localDate } from '../business/figureTexts';
import {
  isMoney,
  PRICING_FIELDS,
  pricingSummary,
  shownValue,
  stepOf,
  storedValue,
  UNIT_WORDS,
  type PricingField,
} from '../../core/pricing/pricingFields';
import { FieldLabel } from '../../ui/Field';
import { type PricingKey, type PricingSettings } from '../../core/api/records/deskPricing';

export const PRICING_LOAD_FAILED = 'The pricing settings could not be loaded.';
export const PRICING_SAVED = 'Saved. New matches use these rates.';
export const PRICING_SAVE_FAILED = 'That did not save. Try again.';
/** Beside "Save pricing" while every value is the saved one. */
export const PRICING_UNCHANGED = 'Change a value to save it.';

type Texts = Partial<Record<PricingKey, string>>;

const textsOf = (settings: PricingSettings): Texts =>
  Object.fromEntries(
    PRICING_FIELDS.filter((f) => typeof settings[f.key] === 'number').map((f) => [
      f.key,
      shownValue(f, settings[f.key]),
    ]),
  );

function changedLine(saved: PricingSettings): string {
  const base = 'Applies to jobs matched from now on; a job already agreed keeps its rates.';
  return saved.updatedBy && saved.updatedAt
    ? `${base} Last changed by ${saved.updatedBy}, ${localDate(saved.updatedAt)}.`
    : `${base} These are the defaults.`;
}

function PricingInput({
  field,
  text,
  error,
  onChange,
}: {
  field: PricingField;
  text: string;
  error: string | undefined;
  onChange: (text: string) => void;
}) {
  const noteId = `pricing-${field.key}`;
  const errorId = `pricing-${field.key}-error`;
  const unitId = `pricing-${field.key}-unit`;
  // The unit as drawn ("%", "$", "★"), and as a word for the input's description.
  const unit = field.suffix && (
    <span className="pricing-unit" id={unitId}>
      <span aria-hidden="true">{field.suffix}</span>
      <span className="visually-hidden">{UNIT_WORDS[field.suffix]}</span>
    </span>
  );
  const described = [field.suffix ? unitId : null, noteId, error ? errorId : null].filter(Boolean).join(' ');
  return (
    <div className="field">
      <FieldLabel htmlFor={`${noteId}-input`} id={`${noteId}-label`}>
        {field.label}
      </FieldLabel>
      <span className="pricing-input">
        {isMoney(field) && unit}
        <input
          id={`${noteId}-input`}
          aria-labelledby={`${noteId}-label`}
          type="number"
          inputMode="decimal"
          min={0}
          step={stepOf(field)}
          value={text}
          aria-describedby={described}
          aria-invalid={error ? true : undefined}
          onChange={(e) => onChange(e.target.value)}
        />
        {!isMoney(field) && unit}
      </span>
      <span className="field-note" id={noteId}>
        {field.note}
      </span>
      {error && (
        <span className="field-note error" id={errorId}>
          {error}
        </span>
      )}
    </div>
  );
}

export function PricingForm({ api }: { api: ApiClient }) {
  const [saved, setSaved] = useState<PricingSettings | null>(null);
  const [values, setValues] = useState<PricingSettings | null>(null);
  const [texts, setTexts] = useState<Texts>({});
  // Dispatch reads the service's refusal as it was sent.
  const action = useAction({ asSent: true, fallback: PRICING_SAVE_FAILED });
  const saving = action.busy;
  // A refusal puts the focus on the first field it names; a save, on its result line.
  const { root, refused: focusRefused } = useErrorFocus<HTMLFormElement>();
  const errors = action.fieldErrors;
  const result = action.error
    ? { text: action.error, bad: true }
    : action.done
      ? { text: action.done, bad: false }
      : null;

  const take = (settings: PricingSettings) => {
    setSaved(settings);
    setValues(settings);
    setTexts(textsOf(settings));
  };

  // The form starts from the loaded settings, once they come.
  const loaded = useLoad(() => api.pricing(), [api]);
  const loadFailed = loaded.status === 'failed';
  const [startedFrom, setStartedFrom] = useState<PricingSettings | null>(null);
  if (loaded.status === 'loaded' && loaded.data !== startedFrom) {
    setStartedFrom(loaded.data);
    take(loaded.data);
  }

  if (loadFailed)
    return (
      <div role="status">
        <p className="banner-offline">{PRICING_LOAD_FAILED}</p>
      </div>
    );
  if (!saved || !values) return null;

  const fields = PRICING_FIELDS.filter((f) => typeof values[f.key] === 'number');
  const changed = fields.some((f) => values[f.key] !== saved[f.key]);
  const refused = fields.filter((f) => errors[f.key]).map((f) => f.label);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!changed || saving) return;
    await action.run(() => api.savePricing({ ...values }), {
      onSuccess: (settings) => {
        take(settings);
        return PRICING_SAVED;
      },
      onFailure: focusRefused,
    });
  };

  return (
    <details className="desk-fold">
      {/* Named by its title (its drawn "Change" or "Close" is looks only); the figures it shows
          folded are left out of the name and read as its description. */}
      <summary className="desk-panel-head" aria-describedby="pricing-summary">
        <span className="block">Pricing settings</span>
        <span id="pricing-summary" className="meta block" aria-hidden="true">
          {pricingSummary(saved)}
        </span>
      </summary>
      <p className="meta">{changedLine(saved)}</p>
      <form ref={root} className="pricing-form" onSubmit={(e) => void save(e)} noValidate>
        {fields.map((field) => (
          <PricingInput
            key={field.key}
            field={field}
            text={texts[field.key] ?? ''}
            error={errors[field.key]}
            onChange={(text) => {
              setTexts((current) => ({ ...current, [field.key]: text }));
              setValues((current) => current && { ...current, [field.key]: storedValue(field, text) });
            }}
          />
        ))}
        <div className="actions">
          <button
            type="submit"
            {...readyControl(changed ? null : PRICING_UNCHANGED, 'pricing-missing', saving)}
          >
            {saving ? 'Saving…' : 'Save pricing'}
          </button>
          <MissingNote id="pricing-missing" text={changed ? null : PRICING_UNCHANGED} />
        </div>
        <div role="status">
          {result && (
            <p className={result.bad ? 'field-note error' : 'field-note'}>
              {result.bad ? refusalLine(result.text, refused) : result.text}
            </p>
          )}
        </div>
      </form>
    </details>
  );
}
