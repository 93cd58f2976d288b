// The close-out: the assigned mechanic files the signed completion summary, which completes the
// job and starts the payment. Nothing of it is kept to send later.
import { ErrorLine } from '../../ui/ErrorLine';
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { RestoredNote } from '../../ui/RestoredNote';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { useLoad } from '../../ui/useLoad';
import { useDraft } from '../../ui/useDraft';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { formatMoney } from '../../ui/format/money';
import { directivesToSend, INSPECTION_TYPE_OPTIONS, localDay } from './closeOutEntry';
import { DirectiveRows } from './DirectiveRows';
import { useSummarySend } from './useSummarySend';
import { errorText } from '../../core/api/apiError';
import { ApproverPanel, Attestation, SummaryFields } from './SummaryFields';
import '../money/jobMoney.css';
import { type SummaryEntry } from '../../core/api/records/job';
import { type CloseOutTerms, type DirectiveCompliance } from '../../core/api/records/job';

export const CLOSE_OUT_OFFLINE_LOAD =
  "No connection. Closing out needs one: it is a statement about the aircraft's logs, and it is not saved to send later.";
export const CLOSE_OUT_OFFLINE_SEND =
  'No connection. This has not been filed, and nothing is saved to send later.';
export const CLOSE_OUT_FAILED = 'Something went wrong. It has not been filed.';
/** Beside "Close out job" until the statement is ticked. */
export const CLOSE_OUT_UNTICKED = 'Tick the statement above to close out.';

export interface CloseOutFormProps {
  api: Pick<ApiClient, 'closeOutTerms' | 'closeOut'>;
  id: string;
  tail: string;
  onBack: () => void;
  onDone: () => void;
}

/** The line on what closing out does to the payment. */
export function closeOutMoneyLine(money: NonNullable<CloseOutTerms['money']>): string {
  const price = formatMoney(money.priceCents);
  const share = formatMoney(money.youKeepCents);
  if (money.paid) return `Already paid: ${price}. You keep ${share}.`;
  if (money.mayChargeSavedCard) {
    return `Closing out completes the job. If the operator has a card saved, it is charged the agreed ${price} now; otherwise they are asked to pay. You keep ${share}.`;
  }
  return `Closing out completes the job, and the operator is asked to pay the agreed ${price}. You keep ${share}.`;
}

function moneyNote(terms: CloseOutTerms): string {
  const charge = terms.money
    ? `This is the record of the work, not the charge; the operator pays the agreed ${formatMoney(terms.money.priceCents)}. `
    : '';
  return `${charge}Leave the total blank and we'll add labour and parts. These figures build the rate data behind future quotes: the closer they are to reality, the better the quotes operators see.`;
}

/** The terms of the job, loaded once; the failure's line when they could not be. */
export function useCloseOutTerms(
  load: () => Promise<CloseOutTerms>,
  offlineText: string,
): { terms: CloseOutTerms | null; failure: string | null } {
  // Loaded once, when the form opens.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const loaded = useLoad(load, []);
  if (loaded.status === 'failed')
    return { terms: null, failure: errorText(loaded.error, { offline: offlineText }) };
  return { terms: loaded.data, failure: null };
}

export function CloseOutForm({ api, id, tail, onBack, onDone }: CloseOutFormProps) {
  const { terms, failure } = useCloseOutTerms(() => api.closeOutTerms(id), CLOSE_OUT_OFFLINE_LOAD);
  return (
    <main className="shell with-tabs roomy close-out">
      <ScreenHeader title={`Close out ${tail}`} onBack={onBack} />
      <p className="lede">
        A summary for the operator and for your records. Sign the aircraft&apos;s engine, airframe and
        avionics logs as you normally would. This does not replace those entries.
      </p>
      {terms ? (
        <CloseOutEntryForm api={api} id={id} terms={terms} onDone={onDone} />
      ) : (
        <p className={failure ? 'banner-offline' : 'meta'} role="status">
          {failure ?? 'Loading…'}
        </p>
      )}
    </main>
  );
}

function CloseOutEntryForm({
  api,
  id,
  terms,
  onDone,
}: {
  api: CloseOutFormProps['api'];
  id: string;
  terms: CloseOutTerms;
  onDone: () => void;
}) {
  const [today] = useState(() => localDay(new Date()));
  const { entry, set, tick, sending, error, fieldErrors, send, restored } = useSummarySend<SummaryEntry>(
    () => ({ workPerformed: '', workCompletedAt: today, confirmLogbookEntries: false }),
    CLOSE_OUT_OFFLINE_SEND,
    CLOSE_OUT_FAILED,
    DRAFT_FORMS.closeOut(id),
  );
  const directives = useDraft<DirectiveCompliance[]>(DRAFT_FORMS.closeOutDirectives(id), () => []);
  const { value: rows, set: setRows } = directives;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!entry.confirmLogbookEntries || sending) return;
    void send(
      () => api.closeOut(id, { ...entry, adCompliance: directivesToSend(rows) }),
      () => {
        directives.clear();
        onDone();
      },
    );
  };

  return (
    <form className="form summary-form" onSubmit={submit}>
      <RestoredNote restored={restored || directives.restored} />
      {terms.approver.iaClaimedButLapsed && (
        <p className="notice" role="note">
          Your Inspection Authorization has lapsed, so this summary will not claim one. Renew it before taking
          work that requires IA.
        </p>
      )}
      <SummaryFields
        entry={entry}
        set={set}
        errors={fieldErrors}
        options={INSPECTION_TYPE_OPTIONS}
        workLabel="Work performed"
        maxDate={today}
        guided
        moneyNote={moneyNote(terms)}
      />
      <DirectiveRows rows={rows} setRows={setRows} max={terms.maxAdRows} errors={fieldErrors} />
      <ApproverPanel approver={terms.approver} note />
      <Attestation text={terms.attestation} ticked={entry.confirmLogbookEntries} onChange={tick} />
      {terms.money && <p className="money-line">{closeOutMoneyLine(terms.money)}</p>}
      <ErrorLine text={error} />
      <button
        type="submit"
        className="primary"
        {...readyControl(
          entry.confirmLogbookEntries ? null : CLOSE_OUT_UNTICKED,
          'close-out-missing',
          sending,
        )}
      >
        {sending ? 'Closing out…' : 'Close out job'}
      </button>
      <MissingNote id="close-out-missing" text={entry.confirmLogbookEntries ? null : CLOSE_OUT_UNTICKED} />
    </form>
  );
}
