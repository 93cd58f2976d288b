// Every native command the client's own page modules send to the shell, with the argument record
// each one carries and what the shell answers. This file is the one place these names and shapes
// are written down: the page modules beside it only fill them in, and the shell's build grants the
// page exactly these names from here (client/shell-commands.ts prints them for it).
//
// A refused or failed command rejects with the shell's error text.

export type ResourceId = number;

/** What the shell answers to an update check that found a newer release. */
export interface UpdateRecord {
  rid: ResourceId;
  version: string;
  currentVersion: string;
  date?: string | null;
  body?: string | null;
  rawJson?: Record<string, unknown>;
}

export interface NotificationOptions {
  title: string;
  body: string;
}

/** A command's argument record and answer: types only, nothing of it is sent. */
export interface ShellCommandShape<Args, Answer> {
  args: Args;
  answer: Answer;
}

function command<Args, Answer>(): ShellCommandShape<Args, Answer> {
  return {} as ShellCommandShape<Args, Answer>;
}

const shellCommands = {
  'plugin:notification|is_permission_granted': command<Record<string, never>, boolean>(),
  // "granted", "denied" or "default"
  'plugin:notification|request_permission': command<Record<string, never>, string>(),
  'plugin:notification|notify': command<{ options: NotificationOptions }, void>(),
  // null when there is no newer release
  'plugin:updater|check': command<Record<string, never>, UpdateRecord | null>(),
  // onEvent: the progress channel's id; answers the downloaded bytes' resource id
  'plugin:updater|download': command<{ onEvent: string; rid: ResourceId }, ResourceId>(),
  'plugin:updater|install': command<{ updateRid: ResourceId; bytesRid: ResourceId }, void>(),
  // the program restarts
  'plugin:process|restart': command<undefined, void>(),
  // answers the name the file was saved as
  'plugin:downloads|save_text': command<{ fileName: string; text: string }, { fileName: string }>(),
};

export type ShellCommands = typeof shellCommands;
export type ShellCommand = keyof ShellCommands;

/** Every command's name, in the order above. */
export const SHELL_COMMAND_NAMES = Object.keys(shellCommands) as ShellCommand[];
