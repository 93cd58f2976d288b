// The service's own words for a job's kind and status, as its files for people (the ledgers'
// CSV) and its audit trail write them. They are the service's, not the client's: the client has
// labels of its own.
import type { InspectionType, JobStatus } from '../../src/core/api/records/job';

const INSPECTION_WORDS: Record<InspectionType, string> = {
  ANNUAL: 'Annual inspection',
  HUNDRED_HOUR: '100-hour inspection',
  PROGRESSIVE: 'Progressive inspection',
};

const STATUS_WORDS: Record<JobStatus, string> = {
  SUBMITTED: 'Submitted',
  MATCHED: 'Matched',
  EN_ROUTE: 'En route',
  IN_PROGRESS: 'In progress',
  COMPLETE: 'Complete',
  CANCELLED: 'Cancelled',
};

/** "Annual inspection", or "Maintenance" for ordinary work. */
export const jobTypeWord = (type: string | null): string =>
  type ? (INSPECTION_WORDS[type as InspectionType] ?? type) : 'Maintenance';

/** "En route", "Complete": a job's status as the audit trail writes it. */
export const statusWord = (status: JobStatus): string => STATUS_WORDS[status];
