// The staff's view of one job, and the place where the desk steps into it: matching, choosing an
// answer, the ETA, an incident hold, a no-show, a restocking decision, a payment check, and
// cancelling or correcting the status.
import { actionControl, readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { formatDateTime } from '../../ui/format/time';
import { JobTracker } from '../../ui/jobs/JobTracker';
import { StatusPill, UrgencyPill } from '../../ui/jobs/Pills';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine } from '../useDeskAction';
import { Chip } from '../overview/pieces';
import { etaClock, paymentText, payoutText } from './deskJobText';
import { AnswersPanel, DeskField, Facts, HoldPanel, MatchPanel, StatusRows, Timeline } from './panels';
import { RestockingDecision } from './RestockingDecision';
import { useDeskJob, type DeskJobState } from './useDeskJob';

/** Beside "Set ETA" while the field is empty. */
const ETA_MISSING = 'Enter a date and time to set the ETA.';
export interface DeskJobPageProps {
  api: ApiClient;
  id: string;
  onBack: () => void;
  onOpenJob: (id: string) => void;
  onOpenChat: (id: string) => void;
}

export { JOB_LOAD_FAILED, JOB_LOAD_OFFLINE } from './useDeskJob';

export function DeskJobPage({ api, id, onBack, onOpenJob, onOpenChat }: DeskJobPageProps) {
  const desk = useDeskJob(api, id);
  const { job, loadError, busy, notice, holdReason, setHoldReason, notes, setNotes } = desk;
  const { choose, match, hold, setStatus } = desk;
  return (
    <main className="shell wide with-tabs desk">
      <ScreenHeader title={job ? `${job.tail} · ${job.airport}` : 'Job'} onBack={onBack} backLabel="Desk" />
      <OutcomeLine text={loadError} className="banner-offline" />
      <DeskNoticeLine notice={notice} />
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
              <MoneyAndEvidence desk={desk} />
              <HoldPanel job={job} busy={busy} reason={holdReason} onReason={setHoldReason} onHold={hold} />
              <Timeline job={job} />
            </div>
            <div className="desk-col">
              {job.choosing && <AnswersPanel job={job} busy={busy} onChoose={choose} />}
              <MatchPanel job={job} busy={busy} onMatch={match} />
              {job.mechanic && <EtaPanel desk={desk} />}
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
      {desk.dialog}
    </main>
  );
}

/** Payment, payout, the completion summary, reports and the desk's money steps. */
function MoneyAndEvidence({ desk }: { desk: DeskJobState }) {
  const { job, busy, noShow, decide, reconcile } = desk;
  if (!job) return null;
  const off = busy !== null;
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Money and evidence</h2>
      <dl className="desk-dl">
        <DeskField label="Payment">{paymentText(job)}</DeskField>
        <DeskField label="To the mechanic">{payoutText(job)}</DeskField>
        <DeskField label="Completion summary">
          {job.workOrder
            ? `Filed ${formatDateTime(job.workOrder.signedOffAt)}${
                job.workOrder.totalCents != null ? ` · ${formatMoney(job.workOrder.totalCents)}` : ''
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
                Records a no-show, which keeps them from Elite for 90 days. Then match someone else below.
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
            A checkout was started and never confirmed. This asks Stripe what happened and records the answer
            . It cannot mark a job paid that Stripe says was not.
          </p>
        </div>
      )}
    </section>
  );
}

/** The mechanic's ETA as the desk sets it. */
function EtaPanel({ desk }: { desk: DeskJobState }) {
  const { job, busy, eta, setEta, saveEta } = desk;
  if (!job) return null;
  const off = busy !== null;
  return (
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
          {...readyControl(eta === '' ? ETA_MISSING : null, 'eta-missing', off, busy === 'eta')}
        >
          {busy === 'eta' ? 'Saving…' : 'Set ETA'}
        </button>
        <MissingNote id="eta-missing" text={eta === '' ? ETA_MISSING : null} />
      </form>
    </section>
  );
}
