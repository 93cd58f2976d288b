// Problem reports to dispatch about one job: the reports filed so far and the form to file one.
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useAction } from '../../ui/useAction';
import { formatDateTime } from '../../ui/format/time';
import { useLoad } from '../../ui/useLoad';
import {
  INCIDENT_CATEGORIES,
  INCIDENT_CATEGORY_LABELS,
  INCIDENT_STATUS_LABELS,
  INCIDENT_TEXT_MAX,
} from '../../ui/jobs/labels';
import { ChoiceRow, Field } from '../../ui/Field';
import type { IncidentCategory } from '../../core/api/records/job';
import type { IncidentReport } from '../../core/api/records/job';
import { ErrorLine } from '../../ui/ErrorLine';
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';

export const INCIDENT_TEXT_MIN = 20;
const INCIDENT_NO_CATEGORY = 'Choose what this is about to send it.';
const INCIDENT_TOO_SHORT = `Write at least ${INCIDENT_TEXT_MIN} characters to send it.`;

const SEND_WORDS = {
  offline:
    'No connection, so this was not sent. If the aircraft is unsafe, call the operator and the mechanic now.',
  fallback: 'This was not sent. Try again.',
};

function ReportList({ reports }: { reports: readonly IncidentReport[] }) {
  return (
    <ul className="thread">
      {reports.map((report) => (
        <li key={report.id} className="msg">
          <p className="who">
            {INCIDENT_CATEGORY_LABELS[report.category] ?? report.category} · {formatDateTime(report.at)} ·{' '}
            {INCIDENT_STATUS_LABELS[report.status] ?? report.status}
          </p>
          <p>{report.description}</p>
        </li>
      ))}
    </ul>
  );
}

export function IncidentReports({ api, jobId }: { api: ApiClient; jobId: string }) {
  const loaded = useLoad(async () => {
    const list = await api.incidents(jobId);
    return Array.isArray(list) ? list : [];
  }, [api, jobId]);
  // A failed load shows no reports.
  const reports = loaded.status === 'loaded' ? loaded.data : [];
  const { reload: load } = loaded;
  const [open, setOpen] = useState(false);
  const [filed, setFiled] = useState(false);
  const [category, setCategory] = useState<IncidentCategory | null>(null);
  const [text, setText] = useState('');
  const sends = useAction(SEND_WORDS);
  const { busy: sending, error } = sends;

  const trimmed = text.trim();
  const missing =
    category === null ? INCIDENT_NO_CATEGORY : trimmed.length < INCIDENT_TEXT_MIN ? INCIDENT_TOO_SHORT : null;

  async function send(event: FormEvent) {
    event.preventDefault();
    if (missing !== null || category === null) return;
    await sends.run(() => api.reportIncident(jobId, category, trimmed), {
      onSuccess: () => {
        setOpen(false);
        setText('');
        setCategory(null);
        setFiled(true);
        void load();
      },
    });
  }

  if (open) {
    return (
      <section className="panel incident-form" aria-labelledby="incident-title">
        <form onSubmit={(event) => void send(event)}>
          <h2 id="incident-title">Report a problem</h2>
          <p className="meta">
            This goes to dispatch, with your name and the time. It is recorded exactly as you write it.
          </p>
          <p className="notice">
            <strong>This does not stop the job.</strong> A dispatcher reads it and decides. If an aircraft is
            unsafe to fly right now, say so directly to the other people on the job. Do not rely on this
            reaching someone in time.
          </p>
          <fieldset>
            <legend>What is this about?</legend>
            {INCIDENT_CATEGORIES.map((choice) => (
              <ChoiceRow key={choice} className="choice">
                <input
                  type="radio"
                  name="incident-category"
                  value={choice}
                  checked={category === choice}
                  onChange={() => setCategory(choice)}
                />
                {INCIDENT_CATEGORY_LABELS[choice]}
              </ChoiceRow>
            ))}
          </fieldset>
          <div className="field">
            <Field label="What happened?">
              <textarea
                value={text}
                maxLength={INCIDENT_TEXT_MAX}
                rows={5}
                placeholder="What you saw, when, and what you think should happen next."
                aria-describedby="incident-note"
                onChange={(event) => setText(event.target.value)}
              />
            </Field>
            <span id="incident-note" className="field-note">
              Be specific. A dispatcher who has to ring you back to find out what you meant is a dispatcher
              who acts an hour later.
            </span>
          </div>
          <ErrorLine text={error} />
          <div className="actions">
            <button
              type="submit"
              className="primary"
              {...readyControl(missing, 'incident-missing', sending, sending)}
            >
              {sending ? 'Sending…' : 'Send to dispatch'}
            </button>
            <button type="button" className="link-button" onClick={() => setOpen(false)}>
              Cancel
            </button>
          </div>
          <MissingNote id="incident-missing" text={missing} />
        </form>
      </section>
    );
  }

  return (
    <section className="panel incident-reports" aria-label="Problem reports">
      {filed ? (
        <div role="status">
          <p>
            <strong>Reported. Dispatch has it.</strong>
          </p>
          <p className="meta">
            Your report is recorded with the time you filed it and stays as you wrote it. Dispatch decides
            what happens next, including whether to put the job on hold.
          </p>
          <p className="error">
            If an aircraft is unsafe to fly right now, do not wait for us. Tell the operator and the mechanic
            directly.
          </p>
        </div>
      ) : (
        reports.length > 0 && <h2 className="eyebrow">Your reports</h2>
      )}
      {reports.length > 0 && <ReportList reports={reports} />}
      {!filed && (
        <button type="button" className="link-button" onClick={() => setOpen(true)}>
          Something wrong with this job? Tell dispatch
        </button>
      )}
    </section>
  );
}
