// The pricing settings, edited as one record in a fold of the business page: the saved record's
// summary on the fold, one field per setting, and a save that sends the whole record. A refusal
// from the service names its fields, and each message shows under its field.
import { useEffect, useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { localDate } from '../business/figureTexts';
import {
  PRICING_FIELDS,
  pricingSummary,
  shownValue,
  stepOf,
  storedValue,
  type PricingField,
} from './pricingFields';
import { type PricingKey, type PricingSettings } from '../../core/api/records/deskPricing';

export const PRICING_LOAD_FAILED = 'The pricing settings could not be loaded.';
export const PRICING_SAVED = 'Saved. New matches use these rates.';
export const PRICING_SAVE_FAILED = 'That did not save. Try again.';

type Texts = Partial<Record<PricingKey, string>>;

const textsOf = (settings: PricingSettings): Texts =>
  Object.fromEntries(
    PRICING_FIELDS.filter((f) => typeof settings[f.key] === 'number').map((f) => [
      f.key,
      shownValue(f, settings[f.key]),
    ]),
  );

/** The field messages of a refusal, by field name. */
function fieldErrors(failure: unknown): Record<string, string> {
  if (!(failure instanceof ApiError) || typeof failure.details !== 'object' || failure.details === null)
    return {};
  return Object.fromEntries(
    Object.entries(failure.details as Record<string, unknown>).filter(
      (entry): entry is [string, string] => typeof entry[1] === 'string',
    ),
  );
}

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
  return (
    <label className="field">
      <span className="field-label" id={`${noteId}-label`}>
        {field.label}
      </span>
      <span className="pricing-input">
        <input
          aria-labelledby={`${noteId}-label`}
          type="number"
          inputMode="decimal"
          min={0}
          step={stepOf(field)}
          value={text}
          aria-describedby={error ? `${noteId} ${errorId}` : noteId}
          aria-invalid={error ? true : undefined}
          onChange={(e) => onChange(e.target.value)}
        />
        {field.suffix && <span aria-hidden="true">{field.suffix}</span>}
      </span>
      <span className="field-note" id={noteId}>
        {field.note}
      </span>
      {error && (
        <span className="field-note error" id={errorId}>
          {error}
        </span>
      )}
    </label>
  );
}

export function PricingForm({ api }: { api: ApiClient }) {
  const [saved, setSaved] = useState<PricingSettings | null>(null);
  const [values, setValues] = useState<PricingSettings | null>(null);
  const [texts, setTexts] = useState<Texts>({});
  const [loadFailed, setLoadFailed] = useState(false);
  const [saving, setSaving] = useState(false);
  const [result, setResult] = useState<{ text: string; bad: boolean } | null>(null);
  const [errors, setErrors] = useState<Record<string, string>>({});

  const take = (settings: PricingSettings) => {
    setSaved(settings);
    setValues(settings);
    setTexts(textsOf(settings));
  };

  useEffect(() => {
    let open = true;
    api.pricing().then(
      (settings) => {
        if (open) take(settings);
      },
      () => {
        if (open) setLoadFailed(true);
      },
    );
    return () => {
      open = false;
    };
  }, [api]);

  if (loadFailed)
    return (
      <div role="status">
        <p className="banner-offline">{PRICING_LOAD_FAILED}</p>
      </div>
    );
  if (!saved || !values) return null;

  const fields = PRICING_FIELDS.filter((f) => typeof values[f.key] === 'number');
  const changed = fields.some((f) => values[f.key] !== saved[f.key]);

  const save = async (event: FormEvent) => {
    event.preventDefault();
    if (!changed || saving) return;
    setSaving(true);
    setResult(null);
    setErrors({});
    try {
      take(await api.savePricing({ ...values }));
      setResult({ text: PRICING_SAVED, bad: false });
    } catch (failure) {
      setErrors(fieldErrors(failure));
      const text = failure instanceof ApiError ? (failure.detail ?? failure.message) : PRICING_SAVE_FAILED;
      setResult({ text, bad: true });
    } finally {
      setSaving(false);
    }
  };

  return (
    <details className="desk-fold">
      <summary className="desk-panel-head">
        <span className="block">Pricing settings</span>
        <span className="meta block">{pricingSummary(saved)}</span>
      </summary>
      <p className="meta">{changedLine(saved)}</p>
      <form className="pricing-form" onSubmit={(e) => void save(e)} noValidate>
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
          <button type="submit" disabled={!changed || saving}>
            {saving ? 'Saving…' : 'Save pricing'}
          </button>
        </div>
        <div role="status">
          {result && <p className={result.bad ? 'field-note error' : 'field-note'}>{result.text}</p>}
        </div>
      </form>
    </details>
  );
}
