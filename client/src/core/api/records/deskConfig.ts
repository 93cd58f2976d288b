// The configuration page's answer (GET /admin/config) and the system status (GET /admin/system).
import type { SystemLine } from './desk';

export interface LineSetup {
  /** Why the line is off by choice; empty when it is not. */
  onPurpose: string;
  /** What the line waits on; empty when nothing. */
  waitsOn: string;
  steps: string[];
}

export type ConfigLine = SystemLine & { setup?: LineSetup | null };

export interface InstalledBuild {
  platform: string | null;
  version: string | null;
  devices: number;
  /** Older than the oldest allowed version. */
  stale: boolean;
}

export interface DeadLetter {
  id: string;
  subject: string;
  kind: string;
  recipient: string;
  attempts: number;
  createdAt: string;
  lastError: string;
}

export interface DeskConfigData {
  lines: ConfigLine[];
  summary: { total: number; working: number; broken: number; toDo: number; onPurpose: number };
  builds: InstalledBuild[];
  minimumVersion: string;
  deadLetters: DeadLetter[];
}

export interface SystemStatusData {
  summary: { total: number; working: number; broken: number; toDo: number };
  minimumVersion: string;
  lines: SystemLine[];
}

export interface ConfigStepResult {
  ok: boolean;
  message: string;
}

export interface RetryAnswer {
  /** False when the message was already back in the queue. */
  revived: boolean;
}
