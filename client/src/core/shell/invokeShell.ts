// The page's way to the shell's native commands: the shell's platform puts its internal invoke
// function on `__shellBridgeInternals`, and the client's own page modules call only `invokeShell`.
// Whether the page runs inside the shell at all is `inDesktopShell` (../device/platform).
import type { ShellCommand, ShellCommands } from './commands';

export interface ShellInternals {
  invoke(command: string, args?: unknown, options?: unknown): Promise<unknown>;
}

declare global {
  interface Window {
    __shellBridgeInternals?: ShellInternals;
  }
}

/** Sends one command to the shell; rejects when the bridge is missing or the shell refuses. */
export async function invokeShell<C extends ShellCommand>(
  command: C,
  ...args: ShellCommands[C]['args'] extends undefined ? [] : [ShellCommands[C]['args']]
): Promise<ShellCommands[C]['answer']> {
  const internals = typeof window === 'undefined' ? undefined : window.__shellBridgeInternals;
  if (!internals || typeof internals.invoke !== 'function') {
    throw new Error(`The shell's bridge is not available for ${command}`);
  }
  return (await internals.invoke(command, ...args)) as ShellCommands[C]['answer'];
}
