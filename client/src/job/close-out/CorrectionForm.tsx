// A correction of a filed completion summary: a new signed summary that supersedes the old one,
// which stays as it was. Nothing of it is kept to send later.
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { correctionEntry, CORRECTION_INSPECTION_OPTIONS, utcDay } from './closeOutEntry';
import { type CloseOutTerms, type CompletionSummary } from '../../core/api/records/job';
import { useCloseOutTerms } from './CloseOutForm';
import { ApproverPanel, Attestation, SummaryFields } from './SummaryFields';
import { useSummarySend } from './useSummarySend';
import '../money/jobMoney.css';
import { Field, FieldError } from '../../ui/Field';
import { ErrorLine } from '../../ui/ErrorLine';

export const CORRECTION_OFFLINE_LOAD =
  'No connection. A correction needs one: it is not saved to send later.';
export const CORRECTION_OFFLINE_SEND =
  'No connection. This has not been signed, and nothing is saved to send later.';
export const CORRECTION_FAILED = 'Something went wrong. It has not been signed.';

export interface CorrectionFormProps {
  api: Pick<ApiClient, 'closeOutTerms' | 'correctSummary'>;
  jobId: string;
  tail: string;
  original: CompletionSummary;
  onBack: () => void;
  onDone: () => void;
}

export function CorrectionForm({ api, jobId, tail, original, onBack, onDone }: CorrectionFormProps) {
  const { terms, failure } = useCloseOutTerms(() => api.closeOutTerms(jobId), CORRECTION_OFFLINE_LOAD);
  return (
    <main className="shell with-tabs roomy correction">
      <ScreenHeader title={`Correct ${tail}`} onBack={onBack} />
      <p className="lede">
        The summary you signed is never changed or removed: it stays exactly as it was. This adds a new one
        that supersedes it. Both remain visible to the operator.
      </p>
      {terms ? (
        <CorrectionEntryForm api={api} jobId={jobId} original={original} terms={terms} onDone={onDone} />
      ) : (
        <p className={failure ? 'banner-offline' : 'meta'} role="status">
          {failure ?? 'Loading…'}
        </p>
      )}
    </main>
  );
}

function CorrectionEntryForm({
  api,
  jobId,
  original,
  terms,
  onDone,
}: Pick<CorrectionFormProps, 'api' | 'jobId' | 'original' | 'onDone'> & { terms: CloseOutTerms }) {
  const { entry, set, tick, sending, error, fieldErrors, send } = useSummarySend(
    () => correctionEntry(original),
    CORRECTION_OFFLINE_SEND,
    CORRECTION_FAILED,
  );
  const [reason, setReason] = useState('');
  const maySign = entry.confirmLogbookEntries && reason.trim() !== '' && !sending;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!maySign) return;
    void send(() => api.correctSummary(jobId, original.id, reason.trim(), entry), onDone);
  };

  return (
    <form className="form summary-form" onSubmit={submit}>
      <div className="field">
        <Field label="What are you correcting?">
          <input
            required
            placeholder="e.g. Part number was recorded incorrectly"
            value={reason}
            aria-describedby={fieldErrors.correctionReason ? 'correctionReason-error' : undefined}
            onChange={(event) => setReason(event.target.value)}
          />
        </Field>
        {fieldErrors.correctionReason && (
          <FieldError id="correctionReason-error">{fieldErrors.correctionReason}</FieldError>
        )}
      </div>
      <SummaryFields
        entry={entry}
        set={set}
        errors={fieldErrors}
        options={CORRECTION_INSPECTION_OPTIONS}
        workLabel="Work performed (corrected)"
        maxDate={utcDay(new Date())}
        guided={false}
      />
      <ApproverPanel approver={terms.approver} />
      <Attestation text={terms.attestation} ticked={entry.confirmLogbookEntries} onChange={tick} />
      <ErrorLine text={error} />
      <button type="submit" className="primary" disabled={!maySign}>
        {sending ? 'Signing…' : 'Sign the correction'}
      </button>
    </form>
  );
}

/** The correction as the frame opens it: the summary to correct as the frame keeps it, in JSON. */
export function CorrectionView({
  original,
  ...props
}: Omit<CorrectionFormProps, 'original'> & { original: string }) {
  const [summary] = useState(() => parseSummary(original));
  if (!summary) {
    return (
      <main className="shell with-tabs roomy correction">
        <ScreenHeader title={`Correct ${props.tail}`} onBack={props.onBack} />
        <p className="banner-offline" role="status">
          This summary could not be opened. Go back to the job and open it again.
        </p>
      </main>
    );
  }
  return <CorrectionForm {...props} original={summary} />;
}

/** Whether a summary handed over as text still names its record and its words. */
const isSummary = (value: unknown): value is CompletionSummary =>
  typeof value === 'object' &&
  value !== null &&
  'id' in value &&
  typeof value.id === 'string' &&
  'summary' in value &&
  typeof value.summary === 'string';

function parseSummary(text: string): CompletionSummary | null {
  try {
    const value: unknown = JSON.parse(text);
    return isSummary(value) ? value : null;
  } catch {
    return null;
  }
}
