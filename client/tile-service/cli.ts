// npm run tile-service -- [--port N] [--host H]
// Serves the loopback base map (tileServer.ts) until stopped.
import { startTileServer } from './tileServer';

const DEFAULT_PORT = 47802;

function parse(argv: string[]) {
  const options = { port: DEFAULT_PORT, host: '127.0.0.1' };
  for (let i = 0; i < argv.length; i++) {
    const [arg, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${arg} needs a value`);
    if (arg === '--port') options.port = Number.parseInt(value, 10);
    else if (arg === '--host') options.host = value;
    else throw new Error(`unknown argument ${arg}`);
    i++;
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error('bad --port');
  return options;
}

try {
  const server = await startTileServer(parse(process.argv.slice(2)));
  console.log(`tile server on ${server.origin}`);
  const stop = () => void server.stop().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
} catch (error) {
  console.error(`tile-service: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(2);
}
