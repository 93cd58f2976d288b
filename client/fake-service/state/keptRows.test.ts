// @vitest-environment node
// The state file writes what an answer changed, row by row, and a restart reads back exactly the
// model that was in memory: records changed deep inside, removed from a list before others, added
// to a Map after one removed, the list of a room given anew.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { grow, growthOf } from '../testing/grow';
import { ChangeTracker, recordOf } from './changeTracking';
import { bandedPng, dataAddress, keepPhotoFile, sideOf } from './jobSideRecords';
import { StateFile } from './persist';
import { MemoryStore } from './store';

const NOW = new Date('2026-12-16T17:00:00.000Z');

let dir: string;
let file: string;
beforeEach(() => {
  dir = mkdtempSync(join(tmpdir(), 'fake-rows-'));
  file = join(dir, 'state.sqlite');
});
afterEach(() => rmSync(dir, { recursive: true, force: true }));

/** A grown model kept in the file, and what changes it. */
function kept() {
  const raw = new MemoryStore('demo', () => NOW);
  grow(raw, growthOf(50));
  const tracker = new ChangeTracker(raw);
  const stateFile = StateFile.attach(tracker, file, 'demo');
  return { raw, store: tracker.store, stateFile };
}

/** The model as a restart reads it from the file. */
function readBack(): MemoryStore {
  const raw = new MemoryStore('demo', () => NOW);
  StateFile.attach(new ChangeTracker(raw), file, 'demo').close();
  return raw;
}

function expectSameModel(read: MemoryStore, was: MemoryStore): void {
  for (const [name, value] of Object.entries(was)) {
    if (name === 'now') continue;
    expect((read as unknown as Record<string, unknown>)[name], name).toStrictEqual(value);
  }
}

describe('the rows an answer writes', () => {
  it.each<[string, (store: MemoryStore) => void, number]>([
    ['nothing changed', () => {}, 0],
    [
      'a job read, not changed',
      (store) => void store.state.jobs.find((j) => j.id === 'job-matched')!.messages.length,
      0,
    ],
    [
      'a message on one job',
      (store) => {
        const job = store.state.jobs.find((j) => j.id === 'job-matched')!;
        job.messages.push({ ...job.messages[0]!, id: 'msg-new', body: 'On my way.' });
      },
      1,
    ],
    [
      'a photo confirmed deep in a job’s side records',
      (store) => void (store.jobSides.get('job-parts-kapa')!.photos[0]!.confirmed = false),
      1,
    ],
    [
      'a photo’s bytes arriving: its file and its record, not the job’s other photos',
      (store) => {
        const photo = store.jobSides.get('job-parts-kapa')!.photos[0]!;
        photo.file = keepPhotoFile(store, 'photo-arrived', {
          contentType: 'image/png',
          bytes: bandedPng(4, 4, [9, 9, 9]),
        });
      },
      2,
    ],
    ['a session opened', (store) => void store.openSession(store.accountById('u-mechanic')!, 'again'), 1],
    [
      'a mechanic’s radius and a new account',
      (store) => {
        store.accountById('u-mechanic')!.mechanic!.serviceRadius = 20;
        store.state.accounts.push({
          ...store.accountById('u-operator')!,
          id: 'u-new',
          email: 'new@quorvel.test',
        });
      },
      2,
    ],
  ])('%s: as many rows as records changed', (_name, change, rows) => {
    const { raw, store, stateFile } = kept();
    try {
      change(store as MemoryStore);
      expect(stateFile.save()).toBe(rows);
    } finally {
      stateFile.close();
    }
    expectSameModel(readBack(), raw);
  });

  it('reads back exactly what was changed, removed, added and moved', () => {
    const { raw, store, stateFile } = kept();
    const jobs = store.state.jobs;
    const changed = jobs.at(-2)!;
    // A job removed from the list before two others, and one of them changed after it moved up.
    jobs.splice(jobs.length - 3, 1);
    changed.issue = 'Changed after the list moved';
    // A photo taken, one added, a side record removed and one added anew at the end of the Map.
    const side = sideOf(
      store,
      jobs.find((j) => j.id === 'job-parts-kapa')!,
    );
    const file = keepPhotoFile(store, 'photo-new', {
      contentType: 'image/png',
      bytes: bandedPng(4, 4, [1, 2, 3]),
    });
    side.photos.push({ ...side.photos[0]!, id: 'photo-new', caption: 'Added', file });
    side.photos = side.photos.filter((p) => p.id !== side.photos[0]!.id);
    const [firstKey, firstSide] = [...store.jobSides][0]!;
    store.jobSides.delete(firstKey);
    store.jobSides.set(firstKey, firstSide);
    // A Set and a Map inside a room's record, and the audit trail written.
    store.support.phoneApp.add('u-new');
    store.cases.levels.set('u-mechanic', 'ELITE');
    store.release = { version: '0.4.0' };
    expect(stateFile.save()).toBeLessThan(20);
    stateFile.close();

    const read = readBack();
    expectSameModel(read, raw);
    expect([...read.jobSides.keys()].at(-1)).toBe(firstKey);
    expect(read.photoFiles.get(file)!.bytes).toEqual(bandedPng(4, 4, [1, 2, 3]));
    expect(recordOf(store.state.jobs)).toBe(raw.state.jobs);
  });

  it('writes a room given anew whole, and reads it back after a reset', () => {
    const { raw, store, stateFile } = kept();
    store.reset();
    store.openSession(store.accountById('u-operator')!, 'after');
    expect(stateFile.save()).toBeGreaterThan(20);
    stateFile.close();
    expectSameModel(readBack(), raw);
  });
});

describe('a file of the format before', () => {
  it('is read, the audit trail put in written order, and kept in rows from then on', () => {
    const before = new MemoryStore('demo', () => NOW);
    const session = { token: 'fake-kept', userId: 'u-mechanic', deviceLabel: 'before' };
    const db = new Database(file);
    db.exec(`CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
             CREATE TABLE collections (name TEXT PRIMARY KEY, value TEXT NOT NULL);`);
    db.prepare('INSERT INTO meta VALUES (?, ?), (?, ?)').run('format', '1', 'seed', 'demo');
    const oldAudit = [...before.deskAdmin.audit].reverse();
    const png = bandedPng(4, 4, [5, 6, 7]);
    const { file: _file, ...photo } = {
      ...sideOf(before, before.state.jobs.at(-1)!).photos[0]!,
      id: 'photo-old',
    };
    const side = {
      ...before.jobSides.values().next().value!,
      photos: [{ ...photo, url: dataAddress('image/png', png) }],
    };
    const rows: [string, unknown][] = [
      ['sessions', { $map: [[session.token, session]] }],
      ['jobSides', { $map: [['job-matched', side]] }],
      ['deskAdmin', { ...before.deskAdmin, audit: oldAudit }],
      ['release', { version: '0.3.9' }],
    ];
    for (const [name, value] of rows)
      db.prepare('INSERT INTO collections VALUES (?, ?)').run(name, JSON.stringify(value));
    db.close();

    const read = readBack();
    expect([...read.sessions.values()]).toEqual([session]);
    expect(read.release).toEqual({ version: '0.3.9' });
    expect(read.jobSides.get('job-matched')!.photos).toEqual([{ ...photo, file: 'photo-old' }]);
    expect(read.photoFiles.get('photo-old')).toEqual({ contentType: 'image/png', bytes: png });
    expect(read.deskAdmin).toStrictEqual(before.deskAdmin);
    // Written anew: read again without the old table.
    expectSameModel(readBack(), read);
  });
});

describe('the model as rows', () => {
  it('holds each record in one row only, seeded and grown, so that a change to it marks that row', () => {
    const store = new MemoryStore('demo', () => NOW);
    grow(store, growthOf(20));
    for (const job of store.state.jobs) sideOf(store, job);
    const tracker = new ChangeTracker(store);
    const rowOf = new Map<object, string>();
    const shared: string[] = [];
    const walk = (value: unknown, row: string) => {
      if (typeof value !== 'object' || value === null) return;
      const seen = rowOf.get(value);
      if (seen !== undefined) {
        if (seen !== row) shared.push(`${seen} and ${row}`);
        return;
      }
      rowOf.set(value, row);
      const inner = value instanceof Map || value instanceof Set ? [...value.values()] : Object.values(value);
      for (const item of inner) walk(item, row);
    };
    for (const slot of tracker.layout()) {
      const value = tracker.valueOf(slot);
      if (slot.kind === 'field') walk(value, slot.name);
      else
        for (const [key, item] of value instanceof Map ? value : (value as unknown[]).entries())
          walk(item, `${slot.name}[${String(key)}]`);
    }
    expect(shared).toEqual([]);
  });
});
