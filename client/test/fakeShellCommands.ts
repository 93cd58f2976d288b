// A fake of the shell's native commands for tests: puts the shell's page global and its internal invoke function
// on the window, records every command and answers each with the handler given for it (a command
// without a handler is refused, as the permission table refuses it).
import { installShellGlobal } from './fakeShellGlobal';

export interface ShellCall {
  command: string;
  args: unknown;
}

export type ShellHandler = (args: unknown) => unknown;

export interface FakeShell {
  calls: ShellCall[];
  commands(): string[];
  handle(command: string, handler: ShellHandler): void;
  remove(): void;
}

export function installFakeShell(handlers: Record<string, ShellHandler> = {}): FakeShell {
  const table = new Map(Object.entries(handlers));
  const calls: ShellCall[] = [];
  const shellGlobal = installShellGlobal({ withOpener: false });
  window.__shellBridgeInternals = {
    invoke: async (command: string, args?: unknown) => {
      calls.push({ command, args });
      const handler = table.get(command);
      if (!handler) throw `${command} not allowed by ACL`;
      return handler(args);
    },
  };
  return {
    calls,
    commands: () => calls.map((call) => call.command),
    handle: (command, handler) => table.set(command, handler),
    remove: () => {
      shellGlobal.remove();
      delete window.__shellBridgeInternals;
    },
  };
}
