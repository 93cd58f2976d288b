// The board's answer as the client gives it: the jobs, how old they are, and the summary of the
// mechanic's work choices that comes beside them.
import type { JobListItem, WorkChoicesSummary } from './records/job';
import type { CachedResult } from '../stores/responseCache';

export interface BoardResult extends CachedResult<JobListItem[]> {
  workChoices?: WorkChoicesSummary | null;
}

/** The board's work-choices summary in its accepted shape; undefined when absent or malformed. */
export function readWorkChoicesSummary(value: unknown): WorkChoicesSummary | null | undefined {
  if (value === null) return null;
  if (typeof value !== 'object' || value === undefined) return undefined;
  const { applied, summary } = value as { applied?: unknown; summary?: unknown };
  return typeof applied === 'boolean' && typeof summary === 'string' ? { applied, summary } : undefined;
}
