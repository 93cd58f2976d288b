// Placeholder shapes of the job records the service sends; the job vocabulary gives the full
// types. Only the members the core reads are named here.
export type { GeoPoint, PositionFix } from './location/position';

export interface ChatMessage {
  id: string;
  senderRole: string;
  senderName: string;
  body: string;
  at: string;
  pending?: boolean;
}

export interface Job {
  id: string;
  messages?: ChatMessage[];
  [member: string]: unknown;
}

export interface JobListItem {
  id: string;
  [member: string]: unknown;
}

export interface AirportSuggestion {
  ident: string;
  name: string;
  place: string;
}

export interface QuoteBreakdown {
  [member: string]: number | string | null;
}

export interface DesktopAlert {
  title?: string;
  body?: string;
  urgency: string;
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

export interface WorkChoicesSummary {
  applied: boolean;
  summary: string;
}
