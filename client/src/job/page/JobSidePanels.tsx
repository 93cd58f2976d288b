// The job page's side column: the photos, the filed summaries, the timeline, the chat, the
// incident reports and the block link, each for the viewers the job shows it to.
import type { ApiClient } from '../../core/api/apiClient';
import type { Job, ViewerRole } from '../../core/api/records/job';
import { ChatEntry } from '../conversation/ChatEntry';
import { CompletionSummaries } from '../close-out/CompletionSummaries';
import { IncidentReports } from './IncidentReports';
import { BlockLink, Timeline } from './JobBlocks';
import { JobPhotos } from './JobPhotos';
import type { JobAct } from './jobAct';

const PHOTO_HINTS: Record<string, string> = {
  MECHANIC: 'What you found, and what you did about it. The operator sees these.',
  OPERATOR: 'Show the mechanic what you are looking at: the part, the panel, the leak.',
};

export interface JobSidePanelsProps {
  api: ApiClient;
  job: Job;
  /** A new value with each load of the job; the photos are read again with it. */
  polled: unknown;
  role: ViewerRole | null;
  busy: string | null;
  act: JobAct;
  /** Opens the correction of a filed completion summary (the summary as the frame keeps it). */
  onCorrect: (id: string, tail: string, original: string) => void;
  onOpenChat: (jobId: string) => void;
}

export function JobSidePanels(props: JobSidePanelsProps) {
  const { api, job, polled, role, busy, act, onCorrect, onOpenChat } = props;
  const party = role === 'OPERATOR' || role === 'MECHANIC';
  const blockName =
    role === 'OPERATOR' ? job.mechanic?.fullName : role === 'MECHANIC' ? job.contact?.name : null;
  return (
    <aside className="job-side">
      {party && (
        <JobPhotos
          api={api}
          jobId={job.id}
          canAdd={job.canAddPhotos === true}
          hint={PHOTO_HINTS[role]}
          askArrival={role === 'MECHANIC' && job.status === 'IN_PROGRESS'}
          polled={polled}
        />
      )}
      {job.canReadRecords && (job.closedOut || job.status === 'COMPLETE') && (
        <CompletionSummaries
          api={api}
          id={job.id}
          onCorrect={(summary) => onCorrect(job.id, job.tail, JSON.stringify(summary))}
        />
      )}
      {job.timeline && job.timeline.length > 0 && <Timeline entries={job.timeline} />}
      {job.messages && job.isAssigned && <ChatEntry job={job} role={role} onOpen={onOpenChat} />}
      {party && <IncidentReports api={api} jobId={job.id} />}
      {blockName && <BlockLink name={blockName} busy={busy} act={act} api={api} jobId={job.id} />}
    </aside>
  );
}
