// The activity list grouped by job: one group per job in the order of its first event, each group
// holding its job's events in list order.
import type { ActivityEvent } from '../../core/api/records/board';
import { jobStatusLabel } from '../../ui/jobs/labels';

export interface ActivityGroup {
  jobId: string;
  tail: string;
  airport: string;
  status: string;
  events: ActivityEvent[];
}

export function groupActivityByJob(events: readonly ActivityEvent[]): ActivityGroup[] {
  const groups = new Map<string, ActivityGroup>();
  for (const event of events) {
    const group = groups.get(event.jobId);
    if (group) group.events.push(event);
    else
      groups.set(event.jobId, {
        jobId: event.jobId,
        tail: event.tail,
        airport: event.airport,
        status: event.status,
        events: [event],
      });
  }
  return [...groups.values()];
}

/** The event's note, or the word for its status when the note is empty. */
export function eventLine(event: ActivityEvent): string {
  const note = event.note?.trim() ?? '';
  return note || jobStatusLabel(event.status);
}
