// Every native command the client's own page modules send to the shell, with the argument record
// each one carries and what the shell answers. This file is the one place these shapes are written
// down; the page modules beside it only fill them in.
//
// | command                                 | arguments                         | answer                                |
// |-----------------------------------------|-----------------------------------|---------------------------------------|
// | plugin:notification|is_permission_granted | {}                              | true or false                         |
// | plugin:notification|request_permission  | {}                                | "granted", "denied" or "default"      |
// | plugin:notification|notify              | {options: {title, body}}          | nothing                               |
// | plugin:updater|check                    | {}                                | null, or an UpdateRecord              |
// | plugin:updater|download                 | {onEvent: channel id, rid}        | the downloaded bytes' resource id     |
// | plugin:updater|install                  | {updateRid, bytesRid}             | nothing                               |
// | plugin:process|restart                  | (none)                            | nothing; the program restarts         |
// | plugin:downloads|save_text              | {fileName, text}                  | {fileName}: the name it was saved as  |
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

export interface ShellCommands {
  'plugin:notification|is_permission_granted': { args: Record<string, never>; answer: boolean };
  'plugin:notification|request_permission': { args: Record<string, never>; answer: string };
  'plugin:notification|notify': { args: { options: NotificationOptions }; answer: void };
  'plugin:updater|check': { args: Record<string, never>; answer: UpdateRecord | null };
  'plugin:updater|download': { args: { onEvent: string; rid: ResourceId }; answer: ResourceId };
  'plugin:updater|install': { args: { updateRid: ResourceId; bytesRid: ResourceId }; answer: void };
  'plugin:process|restart': { args: undefined; answer: void };
  'plugin:downloads|save_text': { args: { fileName: string; text: string }; answer: { fileName: string } };
}

export type ShellCommand = keyof ShellCommands;
