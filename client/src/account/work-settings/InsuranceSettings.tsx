// The mechanic's liability insurance as they record it: its state, and the form that saves or
// removes it.
import { actionControl } from '../../ui/actionControl';
import { useState, type FormEvent } from 'react';
import './workSettings.css';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { useConfirm } from '../../ui/Dialog';
import { Field } from '../../ui/Field';
import { formatLocalDate } from '../../ui/format/time';
import { hasErrors } from './fieldErrors';
import { ResultLine, resultOf } from './ResultLine';
import type { InsuranceForm, InsuranceRecord } from '../../core/api/records/workSettings';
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
    // A policy given without an expiry has no date to name.
    return record.expiresOn
      ? `On file${carrier}, valid to ${expiryText(record.expiresOn)}.`
      : `On file${carrier}, with no expiry date.`;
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
  const action = useAction(SETTINGS_WORDS);
  // A refusal with field messages shows them instead of a line.
  const errors: Partial<InsuranceForm> = action.fieldErrors;
  const { ask, dialog } = useConfirm();
  const set = (change: Partial<InsuranceForm>) => setForm({ ...form, ...change });

  const send = (body: InsuranceForm, done: string) =>
    action.run(() => api.saveInsurance(body), {
      fields: INSURANCE_FIELDS,
      onSuccess: (answer) => {
        setRecord(answer);
        setForm(formOf(answer));
        return done;
      },
    });

  function save(event: FormEvent) {
    event.preventDefault();
    void send(form, 'Saved.');
  }

  async function remove() {
    if (!(await ask({ title: REMOVE_QUESTION, confirm: 'Remove insurance', danger: true }))) return;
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
          <button type="submit" {...actionControl(action.busy)}>
            {action.busy ? 'Saving…' : 'Save'}
          </button>
          {onFile(record) && (
            <button
              type="button"
              className="secondary"
              {...actionControl(action.busy)}
              onClick={() => void remove()}
            >
              Remove
            </button>
          )}
        </div>
        <ResultLine result={hasErrors(errors) ? null : resultOf(action)} />
      </form>
      {dialog}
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
