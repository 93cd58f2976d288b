// The model kept between runs, in an SQLite file: each slot of the store (a field of it or of one of
// its rooms: accounts, jobs, sessions, the desk's records, …) is kept one row per entry of its Map
// or list, or as one row. After every request, the rows it changed (as the change tracker noted
// them, changeTracking.ts) are written in one transaction before the request is answered, so that
// an answered write survives the process being killed and an answer costs what it changed, not
// what the model holds. The model itself stays in memory (store.ts); this module only copies it to
// the file and back, and knows nothing of its rules.
//
// A row is kept as JSON; Maps, Sets, Dates and byte buffers are tagged so that they come back as
// they were. Anything else that JSON would change (a class instance, a function) is refused when it
// is saved, so a new kind of record cannot be lost quietly. A file of the format before (the
// store's fields one row each, the audit trail newest first) is read and written anew in this one.
import { chmodSync, existsSync, mkdirSync, renameSync, rmSync } from 'node:fs';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import Database from 'better-sqlite3';
import { ChangeTracker, NOT_KEPT, recordOf, type Slot } from './changeTracking';
import { keepPhotoFile } from './jobSideRecords';
import type { PhotoRecord, Store } from './model';

/** Raised when the file's format changes in a way an older file cannot be read as. */
const FORMAT = 2;
/** The format whose rows were the store's fields, each whole, and whose audit trail was newest first. */
const FIELDS_FORMAT = 1;
/** The database file and the two files SQLite keeps beside it. */
const FILES = ['', '-wal', '-shm'];

/** Where `scripts/run` keeps the stand-in's state: $XDG_DATA_HOME/quorvel-fake-service/state.sqlite. */
export function defaultStateFile(env: NodeJS.ProcessEnv = process.env): string {
  const dataHome = env.XDG_DATA_HOME?.startsWith('/')
    ? env.XDG_DATA_HOME
    : join(homedir(), '.local', 'share');
  return join(dataHome, 'quorvel-fake-service', 'state.sqlite');
}

/** A value as plain JSON data; throws, naming where, for a value that would not come back. */
function encode(given: unknown, where: string): unknown {
  const value = recordOf(given);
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
  // Told by what it is rather than by its class, which a test's page environment has its own of.
  if (ArrayBuffer.isView(value) && Object.prototype.toString.call(value) === '[object Uint8Array]')
    return { $bytes: Buffer.from(value.buffer, value.byteOffset, value.byteLength).toString('base64') };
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

/** A value as the text of its row. */
const rowText = (value: unknown, where: string): string => JSON.stringify(encode(value, where) ?? null);

/** The text of a row as the value it was. */
const rowValue = (text: string): unknown => decode(JSON.parse(text));

/** The row of a slot that says what it is (its one row, for a slot kept whole). */
const HEAD = '';

/** The head of a Map's or a list's slot: its kind, so that an empty one is told from a missing one. */
const headOf = (slot: Slot) => JSON.stringify(slot.kind);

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

type Change = ReturnType<ChangeTracker['takeChanges']>[number];

/** The store's state kept in one SQLite file. */
export class StateFile {
  private readonly db: Database.Database;
  /** The last place given to a row in its slot's order (a Map's new entry goes after it). */
  private lastPlace = 0;
  private readonly statements: ReturnType<typeof statementsOf>;

  private constructor(
    readonly path: string,
    private readonly seedName: string,
    private readonly tracker: ChangeTracker,
  ) {
    this.db = StateFile.open(path);
    this.statements = statementsOf(this.db);
  }

  /**
   * Opens (or makes) the file and puts what it holds into the tracker's store; a new file, or
   * `fresh`, gets the store as seeded. A file that cannot be read as this store's is moved aside,
   * not lost. From then on `save` writes what was changed through `tracker.store`.
   */
  static attach(
    tracker: ChangeTracker,
    path: string,
    seedName: string,
    options: StateFileOptions = {},
  ): StateFile {
    mkdirSync(dirname(path), { recursive: true, mode: 0o700 });
    if (options.fresh) for (const suffix of FILES) rmSync(path + suffix, { force: true });
    let file: StateFile | null = null;
    try {
      file = new StateFile(path, seedName, tracker);
      file.load();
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
      tracker.raw.reset();
      tracker.markAll();
      file = new StateFile(path, seedName, tracker);
    }
    file.save();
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
               CREATE TABLE IF NOT EXISTS rows (slot TEXT NOT NULL, key TEXT NOT NULL,
                 place INTEGER NOT NULL, value TEXT NOT NULL, PRIMARY KEY (slot, key));`);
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

  /** Reads the file into the store; a new file marks every slot to be written. */
  private load(): void {
    const meta = new Map(
      (this.db.prepare('SELECT key, value FROM meta').all() as { key: string; value: string }[]).map(
        (row) => [row.key, row.value],
      ),
    );
    if (meta.size === 0) {
      this.tracker.markAll();
      return;
    }
    if (meta.get('seed') !== this.seedName)
      throw new Error(`it grew from seed ${meta.get('seed')}, not ${this.seedName}`);
    if (meta.get('format') === String(FIELDS_FORMAT)) {
      this.loadFields();
      return;
    }
    if (meta.get('format') !== String(FORMAT))
      throw new Error(`it is of format ${meta.get('format')}, not ${FORMAT}`);
    const rows = this.db.prepare('SELECT slot, key, place, value FROM rows ORDER BY slot, place').all() as {
      slot: string;
      key: string;
      place: number;
      value: string;
    }[];
    const bySlot = new Map<string, typeof rows>();
    for (const row of rows) {
      const kept = bySlot.get(row.slot);
      if (kept) kept.push(row);
      else bySlot.set(row.slot, [row]);
    }
    // A slot the code no longer has is left out; one the file does not have yet keeps its seed.
    for (const slot of this.tracker.layout()) {
      const kept = bySlot.get(slot.name);
      if (kept) this.tracker.putInto(slot, slotValue(slot, kept));
    }
    this.lastPlace = rows.reduce((last, row) => Math.max(last, row.place), 0);
    this.tracker.takeChanges();
  }

  /** Reads a file of the format before, whose rows were the store's fields; all is written anew. */
  private loadFields(): void {
    const fields = this.db.prepare('SELECT name, value FROM collections').all() as {
      name: string;
      value: string;
    }[];
    const store = this.tracker.raw as unknown as Record<string, unknown>;
    for (const { name, value } of fields) {
      if (!(name in store) || NOT_KEPT.has(name)) continue;
      store[name] = rowValue(value);
    }
    // The audit trail was kept newest first; it is now kept as written, newest last.
    this.tracker.raw.deskAdmin.audit.reverse();
    photoFilesApart(this.tracker.raw);
    this.db.exec('DROP TABLE collections');
    this.tracker.markAll();
  }

  /** Writes every row changed since the last save, all in one transaction; gives how many. */
  save(): number {
    const changes = this.tracker.takeChanges();
    if (changes.length === 0) return 0;
    let written = 0;
    this.db.transaction(() => {
      this.statements.putMeta.run('format', String(FORMAT));
      this.statements.putMeta.run('seed', this.seedName);
      for (const change of changes) written += this.write(change);
    })();
    return written;
  }

  /** Writes one slot's changed rows; gives how many were written or removed. */
  private write({ slot, whole, keys, added }: Change): number {
    const { put, putInPlace, remove, removeSlot } = this.statements;
    const value = this.tracker.valueOf(slot);
    const where = `store.${slot.name}`;
    if (slot.kind === 'field' || !(value instanceof Map || Array.isArray(value))) {
      removeSlot.run(slot.name);
      put.run(slot.name, HEAD, 0, rowText(value, where));
      return 1;
    }
    if (whole) {
      removeSlot.run(slot.name);
      put.run(slot.name, HEAD, 0, headOf(slot));
      const entries: Iterable<[unknown, unknown]> = value instanceof Map ? value : value.entries();
      let count = 1;
      for (const [key, item] of entries) {
        put.run(slot.name, keyText(key), (this.lastPlace += 1), rowText(item, `${where}[${String(key)}]`));
        count += 1;
      }
      return count;
    }
    for (const key of keys) {
      const text = keyText(key);
      const present = value instanceof Map ? value.has(key) : (key as number) < value.length;
      if (!present) remove.run(slot.name, text);
      else {
        const item = value instanceof Map ? value.get(key) : value[key as number];
        const row = rowText(item, `${where}[${String(key)}]`);
        // A list's row keeps its place; a Map's entry added anew goes to the end of the order.
        if (Array.isArray(value)) put.run(slot.name, text, key as number, row);
        else if (added.has(key)) put.run(slot.name, text, (this.lastPlace += 1), row);
        else putInPlace.run(slot.name, text, (this.lastPlace += 1), row);
      }
    }
    return keys.length;
  }

  close(): void {
    if (this.db.open) this.db.close();
  }
}

/** Photos of the format before carried their bytes in a data address: kept apart now. */
function photoFilesApart(store: Store): void {
  for (const side of store.jobSides.values())
    for (const photo of side.photos as (PhotoRecord & { url?: string | null })[]) {
      if (photo.file !== undefined) continue;
      const inline = /^data:([^;,]+);base64,(.*)$/.exec(photo.url ?? '');
      photo.file = inline
        ? keepPhotoFile(store, photo.id, {
            contentType: inline[1]!,
            bytes: Buffer.from(inline[2]!, 'base64'),
          })
        : null;
      delete photo.url;
    }
}

/** A Map's key or a list's place as the key of its row. */
const keyText = (key: unknown): string => JSON.stringify(encode(key, 'a key') ?? null);

/** A slot's value from its rows, in their order. */
function slotValue(slot: Slot, rows: { key: string; value: string }[]): unknown {
  const head = rows.find((row) => row.key === HEAD);
  if (!head) throw new Error(`its ${slot.name} has no head row`);
  if (slot.kind === 'field') return rowValue(head.value);
  if (head.value !== headOf(slot))
    throw new Error(`its ${slot.name} is kept as ${head.value}, not ${headOf(slot)}`);
  const entries = rows.filter((row) => row.key !== HEAD);
  if (slot.kind === 'map') return new Map(entries.map((row) => [rowValue(row.key), rowValue(row.value)]));
  const list: unknown[] = [];
  for (const row of entries) list[Number(JSON.parse(row.key))] = rowValue(row.value);
  return list;
}

function statementsOf(db: Database.Database) {
  return {
    putMeta: db.prepare(
      'INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value',
    ),
    /** A row written with its place in the slot's order. */
    put: db.prepare(
      'INSERT INTO rows (slot, key, place, value) VALUES (?, ?, ?, ?) ' +
        'ON CONFLICT(slot, key) DO UPDATE SET place = excluded.place, value = excluded.value',
    ),
    /** A row written where it is in the order, or at the given place if new. */
    putInPlace: db.prepare(
      'INSERT INTO rows (slot, key, place, value) VALUES (?, ?, ?, ?) ' +
        'ON CONFLICT(slot, key) DO UPDATE SET value = excluded.value',
    ),
    remove: db.prepare('DELETE FROM rows WHERE slot = ? AND key = ?'),
    removeSlot: db.prepare('DELETE FROM rows WHERE slot = ?'),
  };
}
