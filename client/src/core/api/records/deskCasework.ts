// The records of the desk's casework pages: problem reports, help questions and levels.

export interface DeskReport {
  id: string;
  jobId: string;
  tail: string;
  airport: string;
  category: string;
  safety: boolean;
  description: string;
  reporter: { name: string; role: string; email: string } | null;
  createdAt: string;
  status: 'OPEN' | 'ACKNOWLEDGED' | 'CLOSED';
  statusLabel: string;
  resolvedAt: string | null;
  resolutionNote: string;
}

export interface DeskReportsData {
  open: DeskReport[];
  closed: DeskReport[];
  limits: { open: number };
}

export interface FaqQuestion {
  id: string;
  email: string;
  role: string;
  question: string;
  source: string;
  createdAt: string;
  status: string;
  answer: string;
  answeredAt: string | null;
}

export interface FaqQuestionsData {
  open: FaqQuestion[];
  done: FaqQuestion[];
}

export interface EliteRequest {
  mechanicId: string;
  name: string;
  level: string;
  jobs: number;
  avgRating: number | null;
  requestedAt: string;
}

export interface LevelChange {
  id: string;
  name: string;
  from: string;
  to: string;
  at: string;
  perksOk: boolean | null;
  perksDetail: string;
  seen: boolean;
}

export interface DeskLevelsData {
  requests: EliteRequest[];
  changes: LevelChange[];
}

/** The body of the desk's reply to a help question: the answer to e-mail, or setting it aside. */
export type FaqReply = { answer: string } | { dismiss: true };

export interface FaqAnswerSent {
  /** The asker was e-mailed the answer; false when set aside or when the e-mail failed. */
  emailed: boolean;
}

export interface EliteDecided {
  ok: boolean;
}

/** A level change settled: "recheck" answers the perks check, "seen" answers ok. */
export interface LevelChangeSettled {
  check?: { ok: boolean | null };
  ok?: boolean;
}
