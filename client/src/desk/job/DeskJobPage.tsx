// The staff's view of one job, and the place where the desk steps into it: matching, choosing an
// answer, the ETA, an incident hold, a no-show, a restocking decision, a payment check, and
// cancelling or correcting the status.
import { actionControl } from '../../ui/actionControl';
import { useCallback, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { LIVE_POLL_MS, useVisibleInterval } from '../../core/api/polling';
import { formatMoney } from '../../ui/format/money';
import { formatDateTime } from '../../ui/format/time';
import { JobTracker } from '../../ui/jobs/JobTracker';
import { StatusPill, UrgencyPill } from '../../ui/jobs/Pills';
import { useConfirm } from '../../ui/Dialog';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { DESK_ACTION_WORDS } from '../deskErrors';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { Chip } from '../overview/pieces';
import type { DeskAnswer, DeskJob, MatchCandidate } from '../../core/api/records/desk';
import {
  defaultNotes,
  etaClock,
  paymentText,
  payoutText,
  statusNotice,
  toLocalInputValue,
  type StatusCorrection,
} from './deskJobText';
import { AnswersPanel, DeskField, Facts, HoldPanel, MatchPanel, StatusRows, Timeline } from './panels';
import { RestockingDecision, restockingNotice } from './RestockingDecision';

export interface DeskJobPageProps {
  api: ApiClient;
  id: string;
  onBack: () => void;
  onOpenJob: (id: string) => void;
  onOpenChat: (id: string) => void;
}

interface Notice {
  text: string;
  bad: boolean;
}

export const JOB_LOAD_OFFLINE = 'No connection. The desk needs one.';
export const JOB_LOAD_FAILED = 'This job did not load.';

function jobLoadError(error: unknown): string {
  if (error instanceof ApiError) {
    if (error.code === 'offline') return JOB_LOAD_OFFLINE;
    return error.detail ?? error.message;
  }
  return JOB_LOAD_FAILED;
}

const finished = (job: DeskJob | null) =>
  job !== null && (job.status === 'COMPLETE' || job.status === 'CANCELLED');

export function DeskJobPage({ api, id, onBack, onOpenJob, onOpenChat }: DeskJobPageProps) {
  const loaded = useLoad(() => api.deskJob(id), [api, id]);
  const job = loaded.data;
  const loadError = loaded.status === 'failed' ? jobLoadError(loaded.error) : null;
  const { reload } = loaded;
  const { run: act, running, error: failed, done } = useAction<string, Notice>(DESK_ACTION_WORDS);
  const busy = running || null;
  const notice: Notice | null = failed ? { text: failed, bad: true } : done;
  const [holdReason, setHoldReason] = useState('');
  const [eta, setEta] = useState('');
  const [notes, setNotes] = useState(defaultNotes);
  const confirm = useConfirm();

  // Each answer's ETA fills the field, unless the user has changed what the last answer gave.
  const givenEta = job ? toLocalInputValue(job.etaAt) : null;
  /** The ETA field's value that the last answer gave; null before the first answer. */
  const [lastGivenEta, setLastGivenEta] = useState<string | null>(null);
  if (givenEta !== null && givenEta !== lastGivenEta) {
    setLastGivenEta(givenEta);
    setEta((field) => (lastGivenEta === null || field === lastGivenEta ? givenEta : field));
  }

  useVisibleInterval(() => void reload(), job !== null && !finished(job), LIVE_POLL_MS);

  const run = useCallback(
    async (key: string, call: () => Promise<Notice>): Promise<boolean> => {
      const outcome = await act(call, {
        name: key,
        onSuccess: (next) => {
          void reload();
          return next;
        },
      });
      return outcome === 'done';
    },
    [act, reload],
  );
  const good = (text: string): Notice => ({ text, bad: false });

  const choose = (answer: DeskAnswer) =>
    void run(`choose:${answer.mechanicId}`, async () =>
      good(await api.chooseMechanic(id, answer.mechanicId, answer.quoteCents ?? null)),
    );
  const match = (candidate: MatchCandidate) =>
    void run(`match:${candidate.id}`, async () => {
      const answer = await api.matchJob(id, candidate.id);
      return good(`Matched ${answer.mechanicName}. They and the operator have been told.`);
    });
  const hold = (freeze: boolean) =>
    void run('hold', async () => {
      await api.holdJob(id, freeze, freeze ? holdReason : '');
      // The reason is emptied only once the service has accepted the hold.
      if (freeze) setHoldReason('');
      return good(
        freeze ? 'This job is frozen pending review.' : 'The hold is released; the job can move again.',
      );
    });
  const noShow = async (name: string | null) => {
    const yes = await confirm.ask({
      title: `Record that ${name ?? 'the mechanic'} didn't show?`,
      text: 'It keeps them from Elite for 90 days.',
      confirm: 'Record the no-show',
      cancel: 'Not now',
    });
    if (!yes) return;
    void run('noshow', async () => good((await api.recordNoShow(id)).message));
  };
  const decide = (allowedCents: number) =>
    void run('restocking', async () =>
      good(
        restockingNotice(
          (await api.decideRestocking(id, allowedCents)).message,
          (job?.partsReturn?.restockingToDecideCents ?? allowedCents) - allowedCents,
        ),
      ),
    );
  const reconcile = () =>
    void run('reconcile', async () => {
      const answer = await api.reconcileJob(id);
      return { text: answer.message || 'Asked Stripe.', bad: answer.status === 'not_paid' };
    });
  const setStatus = async (row: StatusCorrection) => {
    if (!job) return;
    if (row.status === 'CANCELLED') {
      const yes = await confirm.ask({
        title: `Cancel ${job.tail}?`,
        text: job.payment.status === 'PAID' ? 'The operator will be refunded.' : undefined,
        confirm: `Cancel ${job.tail}`,
        cancel: 'Keep the job',
        danger: true,
      });
      if (!yes) return;
    }
    void run(`status:${row.status}`, async () =>
      statusNotice(await api.setJobStatus(id, row.status, notes[row.status] ?? '')),
    );
  };
  const saveEta = () =>
    void run('eta', async () => {
      await api.setEta(id, new Date(eta).toISOString());
      return good('ETA set. The operator can see it.');
    });

  const off = busy !== null;
  return (
    <main className="shell wide with-tabs desk">
      <ScreenHeader title={job ? `${job.tail} · ${job.airport}` : 'Job'} onBack={onBack} backLabel="Desk" />
      <div role="status">
        {loadError && <p className="banner-offline">{loadError}</p>}
        {notice && <p className={notice.bad ? 'notice bad' : 'notice'}>{notice.text}</p>}
      </div>
      {!job && !loadError && <p className="lede">Loading the job…</p>}
      {job && (
        <>
          <div className="desk-badges">
            <UrgencyPill urgency={job.urgency} />
            <StatusPill status={job.status} />
            {job.hold && <Chip tone="alert">On hold</Chip>}
            <span className="grow" />
            <button type="button" className="secondary small" onClick={() => onOpenJob(job.id)}>
              Photos, map and records
            </button>
            {job.messages > 0 && (
              <button type="button" className="secondary small" onClick={() => onOpenChat(job.id)}>
                {`Read the conversation (${job.messages})`}
              </button>
            )}
          </div>
          <div className="desk-cols">
            <div className="desk-col">
              <Facts job={job} />
              <section className="desk-panel">
                <h2 className="desk-panel-head">Money and evidence</h2>
                <dl className="desk-dl">
                  <DeskField label="Payment">{paymentText(job)}</DeskField>
                  <DeskField label="To the mechanic">{payoutText(job)}</DeskField>
                  <DeskField label="Completion summary">
                    {job.workOrder
                      ? `Filed ${formatDateTime(job.workOrder.signedOffAt)}${
                          job.workOrder.totalCents != null
                            ? ` · ${formatMoney(job.workOrder.totalCents)}`
                            : ''
                        }`
                      : 'Not filed'}
                  </DeskField>
                  <DeskField label="Reports filed">{job.reports === 0 ? 'None' : job.reports}</DeskField>
                  <DeskField label="Messages">{job.messages}</DeskField>
                  {job.cancellationFee && (
                    <DeskField label="Cancellation fee">
                      {`${formatMoney(job.cancellationFee.cents)}${job.cancellationFee.settled ? '' : ' (owed, not collected)'}`}
                    </DeskField>
                  )}
                </dl>
                {job.mechanic && job.noShow?.canRecord && (
                  <div className="desk-reconcile">
                    {job.noShow.recorded ? (
                      <p>{`No-show recorded for ${job.mechanic.fullName}.`}</p>
                    ) : (
                      <>
                        <button
                          type="button"
                          className="secondary small"
                          {...actionControl(off, busy === 'noshow')}
                          onClick={() => void noShow(job.mechanic?.fullName ?? null)}
                        >
                          {busy === 'noshow' ? 'Recording…' : `${job.mechanic.fullName} didn't show`}
                        </button>
                        <p className="meta">
                          Records a no-show, which keeps them from Elite for 90 days. Then match someone else
                          below.
                        </p>
                      </>
                    )}
                  </div>
                )}
                {job.partsReturn?.restockingToDecideCents != null && (
                  <RestockingDecision
                    key={job.partsReturn.restockingToDecideCents}
                    givenCents={job.partsReturn.restockingToDecideCents}
                    mechanicName={job.mechanic?.fullName ?? null}
                    busy={busy === 'restocking'}
                    disabled={off}
                    onDecide={decide}
                  />
                )}
                {job.partsReturn?.overdue && (
                  <p className="desk-reconcile meta">
                    <span className="urgent-text">Parts return overdue.</span>
                    {` The operator asked for the parts back and ${job.mechanic?.fullName ?? 'the mechanic'} has not confirmed in a week. They still hold the operator's parts money. Call them.`}
                  </p>
                )}
                {job.payment.canReconcile && (
                  <div className="desk-reconcile">
                    <button
                      type="button"
                      className="secondary small"
                      {...actionControl(off, busy === 'reconcile')}
                      onClick={reconcile}
                    >
                      {busy === 'reconcile' ? 'Asking Stripe…' : 'Check this payment with Stripe'}
                    </button>
                    <p className="meta">
                      A checkout was started and never confirmed. This asks Stripe what happened and records
                      the answer . It cannot mark a job paid that Stripe says was not.
                    </p>
                  </div>
                )}
              </section>
              <HoldPanel job={job} busy={busy} reason={holdReason} onReason={setHoldReason} onHold={hold} />
              <Timeline job={job} />
            </div>
            <div className="desk-col">
              {job.choosing && <AnswersPanel job={job} busy={busy} onChoose={choose} />}
              <MatchPanel job={job} busy={busy} onMatch={match} />
              {job.mechanic && (
                <section className="desk-panel">
                  <h2 className="desk-panel-head">
                    {`Mechanic ETA${job.etaAt ? `, set to ${formatDateTime(job.etaAt)}` : ''}`}
                  </h2>
                  <form
                    className="desk-search"
                    onSubmit={(event) => {
                      event.preventDefault();
                      if (eta && !off) saveEta();
                    }}
                  >
                    <input
                      type="datetime-local"
                      aria-label="ETA"
                      value={eta}
                      onChange={(event) => setEta(event.target.value)}
                    />
                    <button
                      type="submit"
                      className="secondary small"
                      disabled={eta === ''}
                      {...actionControl(off, busy === 'eta')}
                    >
                      {busy === 'eta' ? 'Saving…' : 'Set ETA'}
                    </button>
                  </form>
                </section>
              )}
              <section className="desk-panel">
                <JobTracker
                  status={job.status}
                  viewer="dispatch"
                  mechanicName={job.mechanic?.fullName ?? null}
                  airport={job.airport}
                  tail={job.tail}
                  etaText={etaClock(job.etaAt)}
                />
                <StatusRows
                  job={job}
                  busy={busy}
                  notes={notes}
                  onNote={(status, text) => setNotes((all) => ({ ...all, [status]: text }))}
                  onSet={(row) => void setStatus(row)}
                />
              </section>
            </div>
          </div>
        </>
      )}
      {confirm.dialog}
    </main>
  );
}
