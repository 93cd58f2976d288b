// The records of a job's photos and problem reports, as the service lists them.
import type { IncidentCategory, IncidentStatus } from './job';

export interface JobPhoto {
  id: string;
  /** The image on the object-storage host; null when it cannot be shown. */
  url: string | null;
  caption?: string | null;
  uploadedByName: string;
  uploadedByRole: string;
  at: string;
}

export interface IncidentReport {
  id: string;
  category: IncidentCategory;
  description: string;
  status: IncidentStatus;
  at: string;
}
