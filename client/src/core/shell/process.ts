// The client's process page module.
import { invokeShell } from './invokeShell';

export interface ProcessModule {
  relaunch(): Promise<void>;
}

/** Asks the shell to end this program and start the installed one. */
export async function relaunch(): Promise<void> {
  await invokeShell('plugin:process|restart');
}

export const processModule: ProcessModule = { relaunch };
