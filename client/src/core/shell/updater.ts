// The client's updater page module: update checks, downloads and installation through the shell.
// The shell fetches the release record, verifies the download's signature and installs it.
import { invokeShell } from './invokeShell';
import type { ResourceId, UpdateRecord } from './commands';

let nextChannel = 0;

/** A fresh progress channel for one download; the shell may send progress there, nobody listens. */
function progressChannel(): string {
  nextChannel += 1;
  return `update-progress-${nextChannel}`;
}

export class Update {
  readonly rid: ResourceId;
  readonly version: string;
  readonly currentVersion: string;
  readonly date: string | null;
  readonly body: string | null;
  readonly rawJson: Record<string, unknown>;
  private bytesRid: ResourceId | null = null;

  constructor(record: UpdateRecord) {
    this.rid = record.rid;
    this.version = record.version;
    this.currentVersion = record.currentVersion;
    this.date = record.date ?? null;
    this.body = record.body ?? null;
    this.rawJson = record.rawJson ?? {};
  }

  /** Downloads the release; the shell keeps the verified bytes and answers their id. */
  async download(): Promise<void> {
    this.bytesRid = await invokeShell('plugin:updater|download', {
      onEvent: progressChannel(),
      rid: this.rid,
    });
  }

  async install(): Promise<void> {
    if (this.bytesRid === null) throw new Error('Update.install called before Update.download');
    const bytesRid = this.bytesRid;
    this.bytesRid = null;
    await invokeShell('plugin:updater|install', { updateRid: this.rid, bytesRid });
  }
}

export interface UpdaterModule {
  check(): Promise<Update | null>;
}

function isUpdateRecord(value: unknown): value is UpdateRecord {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return typeof record.rid === 'number' && typeof record.version === 'string';
}

/** Asks the shell for a newer release: null when there is none. */
export async function check(): Promise<Update | null> {
  const answer = await invokeShell('plugin:updater|check', {});
  if (answer === null || answer === undefined) return null;
  if (!isUpdateRecord(answer))
    throw new Error('The shell answered the update check with an unreadable record');
  return new Update(answer);
}

export const updaterModule: UpdaterModule = { check };
