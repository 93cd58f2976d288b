// Records of the service that the core's own services read: places and position fixes, and the
// desktop alerts answer. The job records live with the job vocabulary in ../ui/jobs/types.
import type { Urgency } from '../ui/jobs/types';

export interface GeoPoint {
  latitude: number;
  longitude: number;
}

export interface PositionFix extends GeoPoint {
  /** Accuracy in metres, when known. */
  accuracyM: number | null;
  at: string;
}

export interface DesktopAlert {
  title?: string | null;
  body?: string | null;
  urgency: Urgency;
  airport: string;
  miles: number | null;
  tail: string;
  aircraft: string;
  at: string;
}

export interface DesktopAlertsAnswer {
  now: string;
  alerts: DesktopAlert[];
}
