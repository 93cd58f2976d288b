// The one screen on which everybody follows one job: it loads the job, keeps it fresh while it is
// live, lays out the panels that the viewer's role and the job's status call for, and runs every
// action through one runner that allows one action at a time.
import type { ApiClient } from '../../core/api/apiClient';
import { cacheAgeText } from '../../core/stores/cacheAgeText';
import { useConfirm } from '../../ui/Dialog';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { beyondRadiusText } from '../../ui/format/text';
import { timeOfDayText } from '../../ui/format/time';
import { JobTracker } from '../../ui/jobs/JobTracker';
import { StatusPill } from '../../ui/jobs/Pills';
import { trackerViewer } from '../../ui/jobs/tracker';
import type { Job } from '../../core/api/records/job';
import { useNow } from '../../ui/useNow';
import { AcceptDock } from '../mechanic/AcceptDock';
import { CancelledPartsPanel } from '../money/CancelledPartsPanel';
import { AnswersList, chooseMechanic } from '../money/AnswersList';
import { InvoicePanel } from '../money/InvoicePanel';
import { CardHold, StillNeeded } from './JobBlocks';
import { JobSidePanels } from './JobSidePanels';
import { JobWhereabouts } from './JobWhereabouts';
import { JobFacts } from './JobFacts';
import { JobNotes } from './JobNotes';
import { MechanicAnswerForm } from '../mechanic/MechanicAnswerForm';
import { MechanicJobPanel } from '../mechanic/MechanicJobPanel';
import { NextStepPanel } from '../mechanic/NextStepPanel';
import { OperatorMoneyPanel } from '../money/OperatorMoneyPanel';
import { JobMechanicCard, OperatorContact } from './PeoplePanels';
import { RateOperatorForm } from '../mechanic/RateOperatorForm';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { useJobActRunner, type JobAct } from './jobAct';
import { mayCall, messagesOpen, shownArrival } from './jobText';
import { errorText } from '../../core/api/apiError';
import { actionControl } from '../../ui/actionControl';
import { useJob } from './useJob';
import './jobPage.css';
import './jobActs.css';

export const NOT_OPENED_TEXT =
  'This job has not been opened on this device, and there is no connection to fetch it.';
const PAGE_CLOCK_MS = 30_000;

export interface JobPageProps {
  api: ApiClient;
  id: string;
  viewerIsMechanic: boolean;
  onBack: () => void;
  onCloseOut: (id: string, tail: string) => void;
  /** Opens the correction of a filed completion summary (the summary as the frame keeps it). */
  onCorrect: (id: string, tail: string, original: string) => void;
  onOpenMechanic: (mechanicId: string) => void;
  onOpenChat: (jobId: string) => void;
}

export function JobPage(props: JobPageProps) {
  const { api, id, onBack } = props;
  const { shown, failure, retrying, load } = useJob(api, id);
  const { act, busy, notice, outcomeId } = useJobActRunner(load);

  if (!shown) {
    // Not loaded yet: the failure's line and "Try again" (it is also tried again on the next poll).
    const failed = failure !== null;
    return (
      <main className="shell with-tabs roomy job-page">
        <ScreenHeader title="Job" onBack={onBack} />
        <p className="lede" role="status">
          {failed ? errorText(failure, { offline: NOT_OPENED_TEXT }) : 'Loading…'}
        </p>
        {failed && (
          <button
            type="button"
            className="secondary"
            {...actionControl(retrying, retrying)}
            onClick={() => void load()}
          >
            {retrying ? 'Loading…' : 'Try again'}
          </button>
        )}
      </main>
    );
  }
  return (
    <JobView
      {...props}
      job={shown.data}
      polled={shown}
      stale={shown.stale ? shown.ageMs : null}
      notice={notice}
      outcomeId={outcomeId}
      busy={busy}
      act={act}
      reload={load}
    />
  );
}

interface JobViewProps extends JobPageProps {
  job: Job;
  /** A new value with each load of the job, also one that found it unchanged. */
  polled: unknown;
  /** The age of a stale copy, or null for the service's fresh copy. */
  stale: number | null;
  notice: string | null;
  outcomeId: string;
  busy: string | null;
  act: JobAct;
  /** Loads the job again (for panels that send their own requests). */
  reload: () => Promise<void>;
}

function JobView(props: JobViewProps) {
  const { api, job, stale, notice, outcomeId, busy, act, reload, viewerIsMechanic } = props;
  const now = useNow(true, PAGE_CLOCK_MS);
  const confirm = useConfirm();
  const role = job.viewerRole ?? null;
  const candidate = role === null && viewerIsMechanic;
  const payer = role === 'OPERATOR' || role === 'ADMIN';
  const open = messagesOpen(job);
  const canCall = mayCall(job);
  const arrival = shownArrival(job);
  const choosing = job.matchMode === 'CHOOSE';
  const answers = job.responses?.length ?? 0;
  const openForCandidate = candidate && job.status === 'SUBMITTED' && !job.isAssigned;
  const beyondRadius = beyondRadiusText(job.distanceFromYou?.miles, job.distanceFromYou?.radiusMiles);
  const onMessage = job.messages && open ? () => props.onOpenChat(job.id) : undefined;
  const staleAge = stale !== null ? cacheAgeText(stale) : null;
  const chooseOpen = payer && choosing && job.status === 'SUBMITTED';
  const answersList = (
    <AnswersList
      answers={job.responses ?? []}
      held={job.held === true}
      busy={busy}
      onChoose={(answer) => void chooseMechanic(api, job.id, act, answer, confirm.ask)}
    />
  );

  return (
    <main
      className={
        openForCandidate && !choosing
          ? 'shell with-tabs roomy job-page with-dock'
          : 'shell with-tabs roomy job-page'
      }
    >
      <ScreenHeader
        title={<span className="tail">{job.tail}</span>}
        onBack={props.onBack}
        right={<StatusPill status={job.status} />}
      />
      <JobTracker
        status={job.status}
        viewer={trackerViewer(role, viewerIsMechanic)}
        mechanicName={job.mechanic?.fullName ?? null}
        airport={job.airport}
        choosing={choosing}
        answers={answers}
        held={job.held}
        told={job.told}
        tail={job.tail}
        etaText={arrival ? timeOfDayText(arrival, new Date(now)) : null}
      >
        {role === 'MECHANIC' && !job.onHold && (
          <NextStepPanel
            job={job}
            api={api}
            busy={busy}
            act={act}
            onCloseOut={() => props.onCloseOut(job.id, job.tail)}
          />
        )}
      </JobTracker>
      <div className="job-cols">
        <div className="job-main">
          {payer && job.cardHold?.needed && <CardHold job={job} busy={busy} act={act} api={api} />}
          {job.held && job.status === 'SUBMITTED' && !job.cardHold?.needed && (
            <p className="notice">
              Confirm your email to send this to mechanics. We emailed you a link; no mechanic sees this job
              until you open it. You can send it again under Account.
            </p>
          )}
          <JobWhereabouts job={job} role={role} arrival={arrival} now={now} />
          {chooseOpen && answers > 0 && answersList}
          <p className="issue job-issue">{job.issue}</p>
          {job.onHold && job.onHoldMessage && (
            <p className="notice on-hold" role="note">
              {job.onHoldMessage}
            </p>
          )}
          {staleAge && <p className="stale">{`Showing this job as of ${staleAge}.`}</p>}
          <OutcomeLine text={notice} id={outcomeId} className="notice job-notice" />
          <JobFacts job={job} role={role} now={now} />
          <JobNotes job={job} />
          {job.contact && <OperatorContact contact={job.contact} canCall={canCall} onMessage={onMessage} />}
          {role !== 'MECHANIC' && job.mechanic && (
            <JobMechanicCard
              api={api}
              mechanic={job.mechanic}
              onOpen={props.onOpenMechanic}
              onMessage={onMessage}
              canCall={canCall}
            />
          )}
          {role !== 'ADMIN' && job.contactWindow?.note && (
            <p className="meta contact-note">{job.contactWindow.note}</p>
          )}
          {role === 'MECHANIC' && (
            <MechanicJobPanel job={job} api={api} busy={busy} act={act} notice={notice} />
          )}
          {role === 'MECHANIC' && job.status === 'COMPLETE' && !job.ratedOperator && (
            <RateOperatorForm job={job} api={api} busy={busy} act={act} />
          )}
          {job.parts && job.status === 'CANCELLED' && (
            <CancelledPartsPanel job={job} parts={job.parts} api={api} busy={busy} act={act} />
          )}
          {payer && job.askedStillNeeded && <StillNeeded job={job} busy={busy} act={act} api={api} />}
          {chooseOpen && answers === 0 && answersList}
          {payer && <OperatorMoneyPanel job={job} api={api} busy={busy} act={act} />}
          {payer && (job.paymentStatus === 'PAID' || job.paymentStatus === 'REFUNDED') && (
            // Loaded again whenever what it shows changes: a refund, an approval on a paid job.
            <InvoicePanel
              key={`${job.paymentStatus}:${job.chargeCents ?? ''}`}
              api={api}
              jobId={job.id}
              busy={busy}
              act={act}
            />
          )}
          {openForCandidate && beyondRadius && <p className="notice beyond-radius">{beyondRadius}</p>}
          {openForCandidate && choosing && (
            <MechanicAnswerForm api={api} job={job} onChanged={() => void reload()} />
          )}
          {openForCandidate && !choosing && (
            <AcceptDock job={job} api={api} busy={busy} act={act} beyondRadius={beyondRadius} />
          )}
        </div>
        <JobSidePanels
          api={api}
          job={job}
          polled={props.polled}
          role={role}
          busy={busy}
          act={act}
          onCorrect={props.onCorrect}
          onOpenChat={props.onOpenChat}
        />
      </div>
      {confirm.dialog}
    </main>
  );
}
