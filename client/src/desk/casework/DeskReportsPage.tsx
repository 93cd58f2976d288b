// The problem reports operators and mechanics file on jobs, oldest first: the desk marks one as
// being looked at and closes it with a note; the recently closed ones are listed under them.
import { actionControl } from '../../ui/actionControl';
import { useCallback } from 'react';
import './casework.css';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { DeskHead } from '../DeskHead';
import { Chip } from '../overview/pieces';
import type { DeskSectionKey } from '../sections';
import { PageLines, useFieldsById } from './pieces';
import type { DeskReport } from '../../core/api/records/deskCasework';
import { useDeskPage } from './useDeskPage';

export const REPORT_NOTE_MAX = 2000;

export interface DeskReportsPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenJob: (id: string) => void;
}

/** The warning over the list when open safety reports exist; null when none do. */
export function safetyWarning(open: readonly DeskReport[]): string | null {
  const count = open.filter((report) => report.safety).length;
  if (count === 0) return null;
  return `${count} open safety report${count === 1 ? '' : 's'}. Read ${count === 1 ? 'it' : 'them'} before anything else on this page.`;
}

function reporterLine(report: DeskReport): string {
  const who = report.reporter
    ? `${report.reporter.name} (${report.reporter.role.toLowerCase()}) · ${report.reporter.email}`
    : "reporter's account was deleted";
  return `${who} · ${formatDateTime(report.createdAt)}`;
}

interface ReportPanelProps {
  report: DeskReport;
  note: string;
  busy: boolean;
  onNote: (value: string) => void;
  onLook: () => void;
  onClose: () => void;
  onOpenJob: (id: string) => void;
}

function ReportPanel({ report, note, busy, onNote, onLook, onClose, onOpenJob }: ReportPanelProps) {
  return (
    <li className={report.safety ? 'desk-panel urgent' : 'desk-panel'}>
      <div className="desk-badges">
        <button type="button" className="link tail" onClick={() => onOpenJob(report.jobId)}>
          {report.tail}
        </button>
        <span>{report.airport}</span>
        <Chip tone={report.safety ? 'alert' : 'neutral'}>{report.category}</Chip>
        <Chip tone="warn">{report.statusLabel}</Chip>
      </div>
      <p className="meta block">{reporterLine(report)}</p>
      <p className="report-words pre">{report.description}</p>
      <div className="desk-suspend">
        {report.status === 'OPEN' && (
          <button type="button" className="secondary small" {...actionControl(busy)} onClick={onLook}>
            I'm looking at this
          </button>
        )}
        <input
          className="desk-inline-input grow"
          aria-label={`Note on the ${report.tail} report`}
          placeholder="What you concluded, and what you did"
          maxLength={REPORT_NOTE_MAX}
          value={note}
          onChange={(e) => onNote(e.target.value)}
        />
        <button
          type="button"
          className="small"
          disabled={note.trim() === ''}
          {...actionControl(busy)}
          onClick={onClose}
        >
          Close
        </button>
      </div>
      <p className="meta block">
        Closing needs a note: a report closed with no reason tells whoever reads this next nothing at all. To
        actually stop the job, freeze it on the{' '}
        <button type="button" className="link" onClick={() => onOpenJob(report.jobId)}>
          job page
        </button>
        ; filing a report does not.
      </p>
    </li>
  );
}

export function DeskReportsPage({ api, owner, onGo, onOpenJob }: DeskReportsPageProps) {
  const fetch = useCallback(() => api.deskReports(), [api]);
  const { data, error, notice, busy, run } = useDeskPage(fetch, 'The reports');
  const [noteOf, setNote] = useFieldsById();
  const warning = data && safetyWarning(data.open);

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="reports" owner={owner} onGo={onGo} />
      <p className="meta">
        Raised by operators and mechanics. Oldest first: an untouched report from three days ago is the thing
        worth seeing.
      </p>
      <PageLines error={error} notice={notice} />
      {!data && !error && <p className="lede">Loading the reports…</p>}
      {data && (
        <>
          {warning && <p className="desk-warning">{warning}</p>}
          {data.open.length === 0 ? (
            <p className="desk-empty">
              Nothing open. Reports appear here the moment an operator or mechanic files one.
            </p>
          ) : (
            <ul className="report-list">
              {data.open.map((report) => (
                <ReportPanel
                  key={report.id}
                  report={report}
                  note={noteOf(report.id)}
                  busy={busy !== null}
                  onNote={(value) => setNote(report.id, value)}
                  onLook={() =>
                    void run(
                      `look:${report.id}`,
                      () => api.resolveReport(report.id, 'ACKNOWLEDGED', noteOf(report.id)),
                      () => `${report.tail}: marked as being looked at.`,
                    )
                  }
                  onClose={() =>
                    void run(
                      `close:${report.id}`,
                      () => api.resolveReport(report.id, 'CLOSED', noteOf(report.id)),
                      () => `${report.tail}: report closed.`,
                    )
                  }
                  onOpenJob={onOpenJob}
                />
              ))}
            </ul>
          )}
          {data.open.length >= data.limits.open && (
            <p className="meta">
              Showing the oldest {data.limits.open} open reports. Close some to see the rest.
            </p>
          )}
          {data.closed.length > 0 && (
            <section>
              <h2 className="desk-panel-head">Recently closed</h2>
              <ul className="desk-list">
                {data.closed.map((report) => (
                  <li key={report.id} className="desk-list-row">
                    <span>
                      <button
                        type="button"
                        className="link tail small"
                        onClick={() => onOpenJob(report.jobId)}
                      >
                        {report.tail}
                      </button>{' '}
                      · {report.category} · closed{' '}
                      {report.resolvedAt ? formatDateTime(report.resolvedAt) : '-'}
                    </span>
                    {report.resolutionNote && <span className="meta block">{report.resolutionNote}</span>}
                  </li>
                ))}
              </ul>
            </section>
          )}
        </>
      )}
    </main>
  );
}
