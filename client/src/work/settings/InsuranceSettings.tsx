// The mechanic's liability insurance as they record it: its state, and the form that saves or
// removes it.
import { useState, type FormEvent } from 'react';
import '../../ui/styles/families/work-settings.css';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { settingsErrorText } from '../../account/settingsTexts';
import { Field } from '../../ui/Field';
import { formatLocalDate } from '../../ui/format/time';
import { fieldErrorsOf, hasErrors } from './fieldErrors';
import type { InsuranceForm, InsuranceRecord } from '../../core/api/records/workSettings';
import { ResultLine, type Result } from './ResultLine';
import { LoadLine, useSectionLoad } from './sectionLoad';

const INSURANCE_FIELDS = [
  'insuranceCarrier',
  'insurancePolicyNumber',
  'insuranceExpiresAt',
  'insuranceNotes',
] as const;
const EMPTY_FORM: InsuranceForm = {
  insuranceCarrier: '',
  insurancePolicyNumber: '',
  insuranceExpiresAt: '',
  insuranceNotes: '',
};

export const INSURANCE_NOTE =
  "Optional, and not an FAA requirement: operators simply prefer to see it. It is what you tell us; dispatch does not check it. If you give an expiry date, you won't be able to accept work once it passes, until you renew it here.";
export const REMOVE_QUESTION = 'Remove the insurance on file? Operators will see none recorded.';

/** A year-month-day date read as local noon of that day: day, short month and year. */
export function expiryText(date: string): string {
  const [year, month, day] = date.split('-').map(Number);
  const noon = new Date(year!, (month ?? 1) - 1, day ?? 1, 12);
  return Number.isNaN(noon.getTime()) ? date : formatLocalDate(noon.toISOString());
}

export function insuranceStateText(record: InsuranceRecord | null): string {
  if (record?.status === 'COVERED') {
    const carrier = record.carrier ? `: ${record.carrier}` : '';
    return `On file${carrier}, valid to ${record.expiresOn ? expiryText(record.expiresOn) : '-'}.`;
  }
  if (record?.status === 'EXPIRED')
    return "The policy on file has expired. You can't accept work until you renew it or remove it.";
  const anything = record && (record.carrier || record.policyNumber || record.expiresOn || record.notes);
  return anything ? 'On file, with no expiry date.' : 'None on file.';
}

const formOf = (record: InsuranceRecord | null): InsuranceForm => ({
  insuranceCarrier: record?.carrier ?? '',
  insurancePolicyNumber: record?.policyNumber ?? '',
  insuranceExpiresAt: record?.expiresOn ?? '',
  insuranceNotes: record?.notes ?? '',
});

const onFile = (record: InsuranceRecord | null): boolean =>
  Boolean(record && (record.carrier || record.policyNumber || record.expiresOn || record.notes));

function InsuranceEditor({ api, initial }: { api: ApiClient; initial: InsuranceRecord | null }) {
  const [record, setRecord] = useState(initial);
  const [form, setForm] = useState(formOf(initial));
  const [errors, setErrors] = useState<Partial<InsuranceForm>>({});
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<Result | null>(null);
  const set = (change: Partial<InsuranceForm>) => setForm({ ...form, ...change });

  async function send(body: InsuranceForm, done: string) {
    setBusy(true);
    setErrors({});
    setResult(null);
    try {
      const answer = await api.saveInsurance(body);
      setRecord(answer);
      setForm(formOf(answer));
      setResult({ ok: true, text: done });
    } catch (error) {
      const fields = fieldErrorsOf(error, INSURANCE_FIELDS);
      if (error instanceof ApiError && hasErrors(fields)) setErrors(fields);
      else setResult({ ok: false, text: settingsErrorText(error) });
    } finally {
      setBusy(false);
    }
  }

  function save(event: FormEvent) {
    event.preventDefault();
    void send(form, 'Saved.');
  }

  function remove() {
    if (!window.confirm(REMOVE_QUESTION)) return;
    void send(EMPTY_FORM, 'Removed.');
  }

  const expired = record?.status === 'EXPIRED';
  return (
    <>
      <p className={expired ? 'error insurance-state' : 'insurance-state'} role="status">
        {insuranceStateText(record)}
      </p>
      <form className="form" onSubmit={save} noValidate>
        <Field label="Carrier" error={errors.insuranceCarrier}>
          <input
            type="text"
            value={form.insuranceCarrier}
            onChange={(e) => set({ insuranceCarrier: e.target.value })}
          />
        </Field>
        <Field label="Policy number" error={errors.insurancePolicyNumber}>
          <input
            type="text"
            autoComplete="off"
            value={form.insurancePolicyNumber}
            onChange={(e) => set({ insurancePolicyNumber: e.target.value })}
          />
        </Field>
        <Field label="Expires" error={errors.insuranceExpiresAt}>
          <input
            type="date"
            value={form.insuranceExpiresAt}
            onChange={(e) => set({ insuranceExpiresAt: e.target.value })}
          />
        </Field>
        <Field label="Notes (optional)" error={errors.insuranceNotes}>
          <textarea
            rows={2}
            value={form.insuranceNotes}
            onChange={(e) => set({ insuranceNotes: e.target.value })}
          />
        </Field>
        <div className="actions">
          <button type="submit" disabled={busy}>
            {busy ? 'Saving…' : 'Save'}
          </button>
          {onFile(record) && (
            <button type="button" className="secondary" disabled={busy} onClick={remove}>
              Remove
            </button>
          )}
        </div>
        <ResultLine result={result} />
      </form>
    </>
  );
}

export function InsuranceSettings({ api }: { api: ApiClient }) {
  // A missing record is not "none": the page shows that nothing is on file.
  const [load] = useSectionLoad(() => api.insurance().then((record) => ({ record })));
  return (
    <section className="section" aria-labelledby="insurance-heading">
      <h2 id="insurance-heading">Liability insurance</h2>
      <LoadLine load={load} className="lede" />
      {load.state === 'loaded' && (
        <>
          <p className="section-note">{INSURANCE_NOTE}</p>
          <InsuranceEditor api={api} initial={load.value.record} />
        </>
      )}
    </section>
  );
}
