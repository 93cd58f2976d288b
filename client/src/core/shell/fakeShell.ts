// A fake of the shell's bridge for tests: puts the two page globals on the window, records every
// command and answers each with the handler given for it (a missing handler rejects like a refusal).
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
  window.__shellBridge = {};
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
      delete window.__shellBridge;
      delete window.__shellBridgeInternals;
    },
  };
}
