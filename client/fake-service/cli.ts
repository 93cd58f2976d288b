// npm run fake-service -- [--port N] [--host H] [--seed demo|empty] [--origin O]... [--control]
//                         [--tls-cert PEM --tls-key PEM] [--keep-state | --state-file F] [--fresh]
// npm run fake-service -- --sign-ins      (prints the seeded sign-ins and their password)
// Without --keep-state or --state-file the state lives in memory and starts from the seed each
// time; --keep-state keeps it in the user's data folder (defaultStateFile), --fresh starts that
// file over from the seed.
import { readFileSync } from 'node:fs';
import { DEFAULT_PORT, startFakeService, type SeedName } from './http/server';
import { defaultStateFile } from './state/persist';
import { seededSignIns } from './state/signIns';

function parse(argv: string[]) {
  const options = {
    port: DEFAULT_PORT,
    host: '127.0.0.1',
    seed: 'demo' as SeedName,
    origins: [] as string[],
    control: false,
    tlsCert: '',
    tlsKey: '',
    stateFile: null as string | null,
    fresh: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      const next = argv[++i];
      if (next === undefined) throw new Error(`${arg} needs a value`);
      return next;
    };
    if (arg === '--port') options.port = Number.parseInt(value(), 10);
    else if (arg === '--host') options.host = value();
    else if (arg === '--seed') {
      const seed = value();
      if (seed !== 'demo' && seed !== 'empty') throw new Error(`unknown seed ${seed}`);
      options.seed = seed;
    } else if (arg === '--origin') options.origins.push(value());
    else if (arg === '--control') options.control = true;
    else if (arg === '--tls-cert') options.tlsCert = value();
    else if (arg === '--tls-key') options.tlsKey = value();
    else if (arg === '--keep-state') options.stateFile = defaultStateFile();
    else if (arg === '--state-file') options.stateFile = value();
    else if (arg === '--fresh') options.fresh = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
    throw new Error('bad --port');
  if (!/^(127\.\d+\.\d+\.\d+|localhost|::1)$/.test(options.host))
    throw new Error('the fake service serves on loopback only');
  if (Boolean(options.tlsCert) !== Boolean(options.tlsKey))
    throw new Error('--tls-cert and --tls-key go together');
  if (options.fresh && !options.stateFile)
    throw new Error('--fresh goes with --keep-state or --state-file (without them every start is fresh)');
  return options;
}

if (process.argv[2] === '--sign-ins' && process.argv.length === 3) {
  console.log(seededSignIns());
  process.exit(0);
}

try {
  const { tlsCert, tlsKey, ...options } = parse(process.argv.slice(2));
  const tls = tlsCert ? { cert: readFileSync(tlsCert, 'utf8'), key: readFileSync(tlsKey, 'utf8') } : null;
  const service = await startFakeService({ ...options, tls });
  const kept = service.options.stateFile ? `, state kept in ${service.options.stateFile}` : '';
  console.log(`fake service on ${service.origin} (seed ${service.options.seed}${kept})`);
  const stop = () => void service.stop().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
} catch (error) {
  console.error(`fake-service: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(2);
}
