// The completion summaries of a job, in the job page's side column: loaded on request, every
// summary shown, a superseded one faded under its correction's heading.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { formatDateTime } from '../../ui/format/time';
import { useLoad } from '../../ui/useLoad';
import { errorText } from '../../core/api/apiError';
import '../money/jobMoney.css';
import { type CompletionSummary, type RecordsAnswer } from '../../core/api/records/job';
import { ErrorLine } from '../../ui/ErrorLine';

export const SUMMARY_OFFLINE_TEXT = 'No connection. The summary needs one to load.';

export interface CompletionSummariesProps {
  api: Pick<ApiClient, 'records'>;
  id: string;
  onCorrect: (summary: CompletionSummary) => void;
}

export function CompletionSummaries({ api, id, onCorrect }: CompletionSummariesProps) {
  // Loaded once asked for.
  const [open, setOpen] = useState(false);
  const shown = useLoad(async () => await api.records(id), [api, id], {
    enabled: open,
  });
  const loading = shown.status === 'loading';

  return (
    <section className="summaries" aria-labelledby="summaries-title">
      <h2 id="summaries-title" className="eyebrow">
        Completion summary
      </h2>
      {shown.status === 'idle' && (
        <button type="button" className="secondary" onClick={() => setOpen(true)}>
          Show the summary
        </button>
      )}
      {loading && <p className="meta">Loading…</p>}
      <ErrorLine
        text={shown.status === 'failed' ? errorText(shown.error, { offline: SUMMARY_OFFLINE_TEXT }) : null}
      />
      {shown.status === 'loaded' && <SummaryList answer={shown.data} onCorrect={onCorrect} />}
    </section>
  );
}

function SummaryList({
  answer,
  onCorrect,
}: {
  answer: RecordsAnswer;
  onCorrect: (summary: CompletionSummary) => void;
}) {
  return (
    <>
      {answer.notice && <p className="record-notice">{answer.notice}</p>}
      {answer.records.length === 0 ? (
        <p className="meta">No summary has been filed yet.</p>
      ) : (
        answer.records.map((summary) => (
          <SummaryCard key={summary.id} summary={summary} onCorrect={() => onCorrect(summary)} />
        ))
      )}
    </>
  );
}

function SummaryCard({ summary, onCorrect }: { summary: CompletionSummary; onCorrect: () => void }) {
  const { approver } = summary;
  return (
    <article className={summary.superseded ? 'panel summary superseded' : 'panel summary'}>
      {summary.superseded && <p className="stale">Superseded by a correction.</p>}
      {summary.correctionReason && <p className="stale">{`Correction: ${summary.correctionReason}`}</p>}
      <p className="summary-text">{summary.summary}</p>
      <dl className="facts">
        <div className="fact">
          <dt>Signed off</dt>
          <dd>{formatDateTime(summary.signedOffAt)}</dd>
        </div>
        <div className="fact">
          <dt>By</dt>
          <dd>
            {`${approver.name} · Certificate `}
            <span className="tail">{approver.certificateNumber}</span>
            {approver.heldIA ? ' · IA' : ''}
          </dd>
        </div>
        {summary.partsUsed && (
          <div className="fact">
            <dt>Parts</dt>
            <dd>{summary.partsUsed}</dd>
          </div>
        )}
        {summary.totalCents !== null && (
          <div className="fact">
            <dt>Total</dt>
            <dd>{formatMoney(summary.totalCents)}</dd>
          </div>
        )}
      </dl>
      {summary.canCorrect && (
        <button type="button" className="link" onClick={onCorrect}>
          Something wrong with this summary? Sign a correction
        </button>
      )}
    </article>
  );
}
