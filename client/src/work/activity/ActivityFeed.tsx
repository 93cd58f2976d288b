// The Activity tab: every change on the user's jobs, one card per job, newest first.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { errorText, type ErrorWords } from '../../core/api/apiError';
import { formatDateTime } from '../../ui/format/time';
import { Icon } from '../../ui/Icon';
import { StatusPill } from '../../ui/jobs/Pills';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { useLoad } from '../../ui/useLoad';
import '../aircraft/aircraft.css';
import { eventLine, groupActivityByJob, type ActivityGroup } from './activityGroups';

export const FIRST_EVENTS_SHOWN = 3;

export interface ActivityFeedProps {
  api: ApiClient;
  onOpen: (jobId: string) => void;
}

const LOAD_WORDS: ErrorWords = {
  offline: 'No connection. Activity needs one to load.',
  failed: 'Activity could not be loaded.',
};

function ActivityCard({ group, onOpen }: { group: ActivityGroup; onOpen: (jobId: string) => void }) {
  const [expanded, setExpanded] = useState(false);
  const shown = expanded ? group.events : group.events.slice(0, FIRST_EVENTS_SHOWN);
  const hidden = group.events.length - shown.length;
  return (
    <li className="activity-card">
      <button type="button" className="activity-head" onClick={() => onOpen(group.jobId)}>
        <span className="tail">{group.tail}</span>
        <span className="activity-airport">{group.airport}</span>
        {/* An event kind that is not a status reads as its own word in the same pill. */}
        <StatusPill status={group.status} />
        <Icon name="chevronRight" size={18} className="job-chevron" />
      </button>
      <ol className="timeline activity-events">
        {shown.map((event) => (
          <li key={event.id}>
            <span className="timeline-dot" aria-hidden="true" />
            <span>
              <span className="timeline-what">{eventLine(event)}</span>
              <time dateTime={event.at}>{formatDateTime(event.at)}</time>
            </span>
          </li>
        ))}
      </ol>
      {hidden > 0 && (
        <button type="button" className="link activity-more" onClick={() => setExpanded(true)}>
          {`${hidden} earlier`}
        </button>
      )}
    </li>
  );
}

export function ActivityFeed({ api, onOpen }: ActivityFeedProps) {
  const loaded = useLoad(() => api.activity(), [api]);
  const events = loaded.data;
  const error = loaded.status === 'failed' ? errorText(loaded.error, LOAD_WORDS) : null;

  return (
    <main className="shell with-tabs">
      <ScreenHeader title="Activity" />
      {error && <p className="stale">{error}</p>}
      {!events && !error && <p className="lede">Loading…</p>}
      {events && events.length === 0 && (
        <div className="panel empty">
          <p>Nothing yet. Every change on your jobs shows up here.</p>
        </div>
      )}
      {events && events.length > 0 && (
        <ul className="activity-groups">
          {groupActivityByJob(events).map((group) => (
            <ActivityCard key={group.jobId} group={group} onOpen={onOpen} />
          ))}
        </ul>
      )}
    </main>
  );
}
