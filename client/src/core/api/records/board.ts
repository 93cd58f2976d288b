// Records of the service that the core's own services read: places and position fixes, and the
// desktop alerts answer. The job records live with the job vocabulary in ../ui/jobs/types.
import type { Urgency } from './job';

export type { GeoPoint, PositionFix } from '../../location/position';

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
