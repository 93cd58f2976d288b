// Prints the native commands the client's page modules send (src/core/shell/commands.ts) as one
// JSON array of [plugin, command] pairs, for the desktop shell's build
// (desktop/src/config/client_commands.cmake), which grants the page exactly these: the names are
// written once, here on the client's side.
//   tsx shell-commands.ts
import { SHELL_COMMAND_NAMES } from './src/core/shell/commands.ts';

const form = /^plugin:([a-z][a-z-]*)\|([a-z][a-z_]*)$/;
const pairs = SHELL_COMMAND_NAMES.map((name) => {
  const parts = form.exec(name);
  if (!parts) {
    process.stderr.write(`The shell command ${name} is not of the form plugin:<plugin>|<command>\n`);
    process.exit(1);
  }
  return [parts[1], parts[2]];
});
process.stdout.write(`${JSON.stringify(pairs)}\n`);
