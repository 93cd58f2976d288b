// The model kept between runs: each of the store's collections (its own fields: accounts and jobs,
// sessions, the desk's records, …) is one row of an SQLite file, written in one transaction after
// every request that changed it and before the request is answered, so that an answered write
// survives the process being killed. The model itself stays in memory (store.ts); this module
// only copies it to the file and back, and knows nothing of its rules.
//
// A collection is kept as JSON; Maps, Sets, Dates and byte buffers are tagged so that they come
// back as they were. Anything else that JSON would change (a class instance, a function) is refused
// when it is saved, so a new kind of record cannot be lost quietly.
import { chmodSync, existsSync, mkdirSync, renameSync, rmSync } from 'node:fs';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import Database from 'better-sqlite3';
import type { Store } from './model';

/** Raised when the file's format changes in a way an older file cannot be read as. */
const FORMAT = 1;
/** The database file and the two files SQLite keeps beside it. */
const FILES = ['', '-wal', '-shm'];
/** The store's fields that are how it was made, not what it holds. */
const NOT_KEPT = new Set(['now', 'seedName']);

/** Where `scripts/run` keeps the stand-in's state: $XDG_DATA_HOME/quorvel-fake-service/state.sqlite. */
export function defaultStateFile(env: NodeJS.ProcessEnv = process.env): string {
  const dataHome = env.XDG_DATA_HOME?.startsWith('/')
    ? env.XDG_DATA_HOME
    : join(homedir(), '.local', 'share');
  return join(dataHome, 'quorvel-fake-service', 'state.sqlite');
}

/** A value as plain JSON data; throws, naming where, for a value that would not come back. */
function encode(value: unknown, where: string): unknown {
  if (value === null || typeof value === 'string' || typeof value === 'boolean') return value;
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) throw new Error(`${where} is ${value}, which cannot be kept`);
    return value;
  }
  if (value === undefined) return undefined;
  if (typeof value !== 'object') throw new Error(`${where} is a ${typeof value}, which cannot be kept`);
  if (Array.isArray(value)) return value.map((item, i) => encode(item, `${where}[${i}]`) ?? null);
  if (value instanceof Map)
    return {
      $map: [...value].map(([k, v], i) => [
        encode(k, `${where} key ${i}`),
        encode(v, `${where}.get(${String(k)})`),
      ]),
    };
  if (value instanceof Set) return { $set: [...value].map((item, i) => encode(item, `${where} item ${i}`)) };
  if (value instanceof Date) return { $date: value.toISOString() };
  if (value instanceof Uint8Array) return { $bytes: Buffer.from(value).toString('base64') };
  const prototype = Object.getPrototypeOf(value);
  if (prototype !== Object.prototype && prototype !== null)
    throw new Error(
      `${where} is a ${prototype?.constructor?.name ?? 'class'} instance, which cannot be kept`,
    );
  const fields: Record<string, unknown> = {};
  for (const [key, item] of Object.entries(value)) {
    const encoded = encode(item, `${where}.${key}`);
    if (encoded !== undefined) fields[key] = encoded;
  }
  // A record whose own field starts with $ would read back as a tagged value.
  return Object.keys(fields).some((key) => key.startsWith('$')) ? { $object: fields } : fields;
}

/** A value as it was before `encode`. */
function decode(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(decode);
  if (value === null || typeof value !== 'object') return value;
  const tagged = value as Record<string, unknown>;
  if ('$map' in tagged)
    return new Map((tagged.$map as [unknown, unknown][]).map(([k, v]) => [decode(k), decode(v)]));
  if ('$set' in tagged) return new Set((tagged.$set as unknown[]).map(decode));
  if ('$date' in tagged) return new Date(tagged.$date as string);
  if ('$bytes' in tagged) return Buffer.from(tagged.$bytes as string, 'base64');
  const fields = '$object' in tagged ? (tagged.$object as Record<string, unknown>) : tagged;
  return Object.fromEntries(Object.entries(fields).map(([key, item]) => [key, decode(item)]));
}

/** The store's collections, each as the text it is kept as. */
function collectionsOf(store: Store): Map<string, string> {
  const collections = new Map<string, string>();
  for (const [name, value] of Object.entries(store)) {
    if (NOT_KEPT.has(name) || typeof value === 'function') continue;
    collections.set(name, JSON.stringify(encode(value, `store.${name}`) ?? null));
  }
  return collections;
}

/** The file is another running service's. */
class HeldElsewhere extends Error {
  constructor(path: string, cause: unknown) {
    super(`another service keeps its state in ${path}`, { cause });
  }
}

export interface StateFileOptions {
  /** Forget what the file holds and start over from the seeds. */
  fresh?: boolean;
  /** Told when the file could not be read and was set aside. */
  warn?: (message: string) => void;
}

/** The store's state kept in one SQLite file. */
export class StateFile {
  private readonly db: Database.Database;
  /** What each collection was when it was last written, so that only a changed one is written. */
  private saved = new Map<string, string>();

  private constructor(
    readonly path: string,
    private readonly seedName: string,
  ) {
    this.db = StateFile.open(path);
  }

  /**
   * Opens (or makes) the file and puts what it holds into the store; a new file, or `fresh`, gets
   * the store as seeded. A file that cannot be read as this store's is moved aside, not lost.
   */
  static attach(store: Store, path: string, seedName: string, options: StateFileOptions = {}): StateFile {
    mkdirSync(dirname(path), { recursive: true, mode: 0o700 });
    if (options.fresh) for (const suffix of FILES) rmSync(path + suffix, { force: true });
    let file: StateFile | null = null;
    try {
      file = new StateFile(path, seedName);
      file.load(store);
    } catch (error) {
      file?.close();
      if (error instanceof HeldElsewhere) throw error;
      const aside = `${path}.unreadable-${Date.now()}`;
      const why = error instanceof Error ? error.message : String(error);
      options.warn?.(
        `fake-service: the state in ${path} cannot be read (${why}); it is kept as ${aside} and the ` +
          'service starts over from the seeds',
      );
      for (const suffix of FILES) if (existsSync(path + suffix)) renameSync(path + suffix, aside + suffix);
      store.reset();
      file = new StateFile(path, seedName);
    }
    file.save(store);
    return file;
  }

  private static open(path: string): Database.Database {
    // A second service on the same file is refused at once instead of writing over the first's.
    const db = new Database(path, { timeout: 0 });
    try {
      chmodSync(path, 0o600);
      db.pragma('journal_mode = WAL');
      // Every commit reaches the disk before the request that made it is answered.
      db.pragma('synchronous = FULL');
      db.exec(`CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
               CREATE TABLE IF NOT EXISTS collections (name TEXT PRIMARY KEY, value TEXT NOT NULL);`);
    } catch (error) {
      db.close();
      if (error instanceof Error && /locked|busy/i.test(error.message)) throw new HeldElsewhere(path, error);
      throw error;
    }
    // Held from the first write on, until the file is closed.
    db.pragma('locking_mode = EXCLUSIVE');
    try {
      db.exec('BEGIN EXCLUSIVE; COMMIT');
    } catch (error) {
      db.close();
      throw new HeldElsewhere(path, error);
    }
    return db;
  }

  private load(store: Store): void {
    const meta = new Map(
      (this.db.prepare('SELECT key, value FROM meta').all() as { key: string; value: string }[]).map(
        (row) => [row.key, row.value],
      ),
    );
    if (meta.size === 0) return;
    if (meta.get('format') !== String(FORMAT))
      throw new Error(`it is of format ${meta.get('format')}, not ${FORMAT}`);
    if (meta.get('seed') !== this.seedName)
      throw new Error(`it grew from seed ${meta.get('seed')}, not ${this.seedName}`);
    const rows = this.db.prepare('SELECT name, value FROM collections').all() as {
      name: string;
      value: string;
    }[];
    const fields = store as unknown as Record<string, unknown>;
    for (const { name, value } of rows) {
      // A collection the code no longer has is left out; one the file does not have yet keeps its seed.
      if (!(name in fields) || NOT_KEPT.has(name)) continue;
      fields[name] = decode(JSON.parse(value));
      this.saved.set(name, value);
    }
  }

  /** Writes every collection that changed since the last save, all in one transaction. */
  save(store: Store): void {
    const changed = [...collectionsOf(store)].filter(([name, text]) => this.saved.get(name) !== text);
    if (changed.length === 0) return;
    const put = this.db.prepare(
      'INSERT INTO collections (name, value) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET value = excluded.value',
    );
    const putMeta = this.db.prepare(
      'INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value',
    );
    this.db.transaction(() => {
      putMeta.run('format', String(FORMAT));
      putMeta.run('seed', this.seedName);
      for (const [name, text] of changed) put.run(name, text);
    })();
    for (const [name, text] of changed) this.saved.set(name, text);
  }

  close(): void {
    if (this.db.open) this.db.close();
  }
}
