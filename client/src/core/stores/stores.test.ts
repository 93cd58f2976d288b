import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeStorage } from '../../../test/fakeStorage';
import { claimTrayExplanation, readAlertCursor, writeAlertCursor } from '../alerts/storage';
import { isLocationSharingOn, setLocationSharing } from '../location/sharingPreference';
import { cacheAgeText } from './cacheAgeText';
import { ResponseCache } from './responseCache';
import { removeStoredWithPrefix, storedText, storeText } from './safeStorage';
import { STORAGE_KEYS, STORAGE_PREFIX } from './storageKeys';
import { TokenStore } from './tokenStore';
import { wipeDevice } from './wipeDevice';

describe('safe storage', () => {
  afterEach(() => {
    vi.restoreAllMocks();
    localStorage.clear();
  });

  it('stores, reads and removes a text', () => {
    const storage = new FakeStorage();
    storeText('quorvel.x', 'on', storage);
    expect(storedText('quorvel.x', storage)).toBe('on');
    storeText('quorvel.x', null, storage);
    expect(storage.items.has('quorvel.x')).toBe(false);
    expect(storedText('quorvel.x', storage)).toBeNull();
  });

  it.each([
    ['reads fail', { failReads: true, failWrites: false }],
    ['writes fail', { failReads: false, failWrites: true }],
    ['both fail', { failReads: true, failWrites: true }],
  ])('never throws when %s, and without any storage', (_name, failures) => {
    const storage = Object.assign(new FakeStorage({ 'quorvel.a': '1', 'quorvel.b': '2' }), failures);
    expect(() => storeText('quorvel.a', 'x', storage)).not.toThrow();
    expect(() => storeText('quorvel.a', null, storage)).not.toThrow();
    expect(() => removeStoredWithPrefix('quorvel.', storage)).not.toThrow();
    expect(storedText('quorvel.b', storage)).toBe(failures.failReads ? null : '2');
    expect(storedText('quorvel.a', null)).toBeNull();
    expect(() => storeText('quorvel.a', 'x', null)).not.toThrow();
  });

  it("the preferences kept in the page's storage read their defaults when it refuses", () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('SecurityError');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    expect(() => setLocationSharing(true)).not.toThrow();
    expect(isLocationSharingOn()).toBe(false);
    expect(() => writeAlertCursor('T1')).not.toThrow();
    expect(readAlertCursor()).toBeNull();
    expect(claimTrayExplanation()).toBe(true);
  });

  it("the preferences kept in the page's storage round-trip", () => {
    setLocationSharing(true);
    expect(localStorage.getItem('quorvel.shareLocation')).toBe('on');
    expect(isLocationSharingOn()).toBe(true);
    setLocationSharing(false);
    expect(localStorage.getItem('quorvel.shareLocation')).toBeNull();
    writeAlertCursor('T1');
    expect(readAlertCursor()).toBe('T1');
    expect(claimTrayExplanation()).toBe(true);
    expect(claimTrayExplanation()).toBe(false);
  });
});

describe('TokenStore', () => {
  it('stores, reads and removes the token', () => {
    const storage = new FakeStorage();
    const tokens = new TokenStore(storage);
    expect(tokens.get()).toBeNull();
    tokens.set('abc');
    expect(storage.getItem('quorvel.token')).toBe('abc');
    expect(tokens.get()).toBe('abc');
    tokens.set(null);
    expect(storage.items.has('quorvel.token')).toBe(false);
  });

  it('reads null and ignores writes when storage fails or is missing', () => {
    const storage = new FakeStorage({ 'quorvel.token': 'abc' });
    storage.failReads = true;
    storage.failWrites = true;
    const tokens = new TokenStore(storage);
    expect(tokens.get()).toBeNull();
    expect(() => tokens.set('x')).not.toThrow();
    expect(new TokenStore(null).get()).toBeNull();
  });

  it('tells its subscribers when the session ends though the storage lost the token meanwhile', () => {
    const storage = new FakeStorage();
    const tokens = new TokenStore(storage);
    const told = vi.fn();
    tokens.subscribe(told);
    tokens.set('abc');
    // The storage is cleared while the sign-out's request is on its way.
    storage.items.clear();
    tokens.set(null);
    expect(told).toHaveBeenCalledTimes(1);
    // A token read from the storage is a session this page knows of, as one it stored itself.
    const reopened = new TokenStore(new FakeStorage({ 'quorvel.token': 'def' }));
    reopened.subscribe(told);
    expect(reopened.get()).toBe('def');
    reopened.set(null);
    expect(told).toHaveBeenCalledTimes(2);
    reopened.set(null);
    expect(told).toHaveBeenCalledTimes(2);
  });

  it('tells its subscribers each time a held token is cleared, and only then', () => {
    const tokens = new TokenStore(new FakeStorage());
    const told = vi.fn();
    const stop = tokens.subscribe(told);
    tokens.set(null);
    tokens.set('abc');
    tokens.set('def');
    expect(told).not.toHaveBeenCalled();
    tokens.set(null);
    expect(told).toHaveBeenCalledTimes(1);
    tokens.set(null);
    expect(told).toHaveBeenCalledTimes(1);
    tokens.set('ghi');
    stop();
    tokens.set(null);
    expect(told).toHaveBeenCalledTimes(1);
  });
});

describe('ResponseCache', () => {
  it('keeps a write at once and stores it with its time in a task of its own; reads it back with its age', async () => {
    let now = 1_000;
    const storage = new FakeStorage();
    const cache = new ResponseCache(storage, () => now);
    cache.write('board', [{ id: 'j1' }]);
    expect(storage.items.size).toBe(0);
    expect(cache.read('board')).toEqual({ value: [{ id: 'j1' }], storedAt: 1_000 });
    await new Promise((done) => setTimeout(done, 0));
    expect(JSON.parse(storage.getItem('quorvel.cache.v1.board')!)).toEqual({
      value: [{ id: 'j1' }],
      storedAt: 1_000,
    });
    now = 61_000;
    const record = cache.read('board');
    expect(record).toEqual({ value: [{ id: 'j1' }], storedAt: 1_000 });
    expect(cache.freshness(record)).toEqual({ ageMs: 60_000, stale: true });
    expect(cache.freshness(null)).toEqual({ ageMs: null, stale: false });
  });

  it('stores an answer equal to the last one stored only by its time, and a changed one whole', () => {
    let now = 1_000;
    const storage = new FakeStorage();
    const writes: string[] = [];
    const setItem = storage.setItem.bind(storage);
    storage.setItem = (key, value) => {
      writes.push(key);
      setItem(key, value);
    };
    const cache = new ResponseCache(storage, () => now);
    cache.write('board', [{ id: 'j1' }]);
    cache.flush();
    now = 31_000;
    cache.write('board', [{ id: 'j1' }]);
    cache.flush();
    expect(writes).toEqual(['quorvel.cache.v1.board', 'quorvel.cache.v1.board#at']);
    expect(cache.read('board')).toEqual({ value: [{ id: 'j1' }], storedAt: 31_000 });
    // Another page of the same storage reads the same.
    expect(new ResponseCache(storage, () => now).read('board')?.storedAt).toBe(31_000);

    now = 61_000;
    cache.write('board', [{ id: 'j2' }]);
    cache.flush();
    expect(storage.items.has('quorvel.cache.v1.board#at')).toBe(false);
    expect(cache.read('board')).toEqual({ value: [{ id: 'j2' }], storedAt: 61_000 });
  });

  it('does not try again, while the page lives, a record the storage refused', () => {
    let now = 1_000;
    const storage = new FakeStorage();
    const cache = new ResponseCache(storage, () => now);
    cache.write('board', [{ id: 'j1' }]);
    cache.flush();
    storage.failWrites = true;
    cache.write('board', [{ id: 'j2' }]);
    cache.flush();
    storage.failWrites = false;
    now = 31_000;
    cache.write('board', [{ id: 'j2' }]);
    cache.flush();
    // The device keeps what it had; the next page (or the next session) stores again.
    expect(new ResponseCache(storage).read('board')).toEqual({ value: [{ id: 'j1' }], storedAt: 1_000 });
    const next = new ResponseCache(storage, () => now);
    next.write('board', [{ id: 'j2' }]);
    next.flush();
    expect(new ResponseCache(storage).read('board')).toEqual({ value: [{ id: 'j2' }], storedAt: 31_000 });
  });

  const jobs = (count: number, issue = 'Flat tyre.') =>
    Array.from({ length: count }, (_, i) => ({ id: `j${i}`, issue }));

  it('makes room for a new record by removing the older ones, the oldest first', () => {
    let now = 1_000;
    const storage = new FakeStorage();
    const cache = new ResponseCache(storage, () => now);
    for (const name of ['me', 'job.a', 'job.b']) {
      cache.write(name, jobs(10));
      cache.flush();
      now += 1_000;
    }
    const used = (items: Map<string, string>) =>
      [...items].reduce((sum, [key, value]) => sum + key.length + value.length, 0);
    const one = used(storage.items) / 3;
    const alone = new FakeStorage();
    const measure = new ResponseCache(alone, () => now);
    measure.write('board', jobs(20));
    measure.flush();
    // The board fits beside one of the three, not beside two.
    storage.quota = one + used(alone.items) + 10;
    cache.write('board', jobs(20));
    cache.flush();
    expect([...storage.items.keys()].sort()).toEqual(['quorvel.cache.v1.board', 'quorvel.cache.v1.job.b']);
    expect(new ResponseCache(storage).read('board')?.value).toEqual(jobs(20));
  });

  it('handles a record larger than the whole storage once: kept in memory, never written again', () => {
    let now = 1_000;
    const storage = new FakeStorage();
    storage.quota = 2_000;
    const cache = new ResponseCache(storage, () => now);
    cache.write('board', jobs(10));
    cache.write('me', { user: { id: 'u1' } });
    cache.flush();
    storage.writes = [];
    cache.write('board', jobs(200));
    cache.flush();
    // The other records went to make room, and still it did not fit.
    expect(storage.writes.filter((key) => key === 'quorvel.cache.v1.board')).toHaveLength(2);
    for (let poll = 1; poll <= 5; poll++) {
      now += 10_000;
      storage.writes = [];
      cache.write('board', jobs(200, `Poll ${poll}.`));
      cache.write('me', { user: { id: 'u1' }, poll });
      expect(cache.read('board')?.value).toEqual(jobs(200, `Poll ${poll}.`));
      cache.flush();
      expect(storage.writes).toEqual(['quorvel.cache.v1.me']);
    }
    // The device keeps the board it could store, and says nothing.
    expect(new ResponseCache(storage).read('board')?.value).toEqual(jobs(10));
    // A new session starts afresh.
    cache.forgetAll();
    cache.write('board', jobs(10));
    cache.flush();
    expect(storage.writes.at(-1)).toBe('quorvel.cache.v1.board');
  });

  it('stores nothing that waited when the cache is emptied, or a single answer forgotten', async () => {
    const storage = new FakeStorage();
    const cache = new ResponseCache(storage, () => 1_000);
    cache.write('board', [{ id: 'j1' }]);
    cache.write('me', { user: { id: 'u1' } });
    cache.forget('me');
    expect(cache.read('me')).toBeNull();
    cache.flush();
    expect([...storage.items.keys()]).toEqual(['quorvel.cache.v1.board']);
    cache.write('job.j1', { id: 'j1' });
    cache.forgetAll();
    await new Promise((done) => setTimeout(done, 0));
    expect(storage.items.size).toBe(0);
    expect(cache.read('job.j1')).toBeNull();
  });

  it.each([
    ['text that is not JSON, which is removed', 'not json', null, false],
    ['JSON without a numeric storedAt, which is left in place', '{"value":1,"storedAt":"x"}', null, true],
    ['a JSON scalar', '7', null, true],
  ])('reads null for %s', (_name, stored, expected, kept) => {
    const storage = new FakeStorage({ 'quorvel.cache.v1.me': stored });
    expect(new ResponseCache(storage).read('me')).toBe(expected);
    expect(storage.items.has('quorvel.cache.v1.me')).toBe(kept);
  });

  it('gives age 0 to a record from a clock that ran ahead', () => {
    const cache = new ResponseCache(new FakeStorage(), () => 5_000);
    expect(cache.freshness({ value: 1, storedAt: 9_000 })).toEqual({ ageMs: 0, stale: true });
  });

  it('never throws when storage fails', () => {
    const storage = new FakeStorage({ 'quorvel.cache.v1.me': '{"value":1,"storedAt":1}' });
    storage.failReads = true;
    storage.failWrites = true;
    const cache = new ResponseCache(storage);
    expect(cache.read('me')).toBeNull();
    expect(() => cache.write('me', 2)).not.toThrow();
    expect(() => cache.forget('me')).not.toThrow();
    expect(() => cache.forgetAll()).not.toThrow();
  });

  it('forgetAll removes every cached answer and nothing else', () => {
    const storage = new FakeStorage({
      'quorvel.cache.v1.me': '{}',
      'quorvel.cache.v1.job.a': '{}',
      'quorvel.theme': 'dark',
      'quorvel.queue.v1': '[]',
    });
    new ResponseCache(storage).forgetAll();
    expect([...storage.items.keys()].sort()).toEqual(['quorvel.queue.v1', 'quorvel.theme']);
  });
});

describe('wipeDevice', () => {
  it('removes every key of the client, the tray notice and the theme included, and nothing else', () => {
    const storage = new FakeStorage({ 'other.app': '1', quorvelish: '2' });
    for (const entry of STORAGE_KEYS) storage.setItem(entry.prefix ? `${entry.key}x` : entry.key, 'v');
    wipeDevice(storage);
    expect([...storage.items.keys()].sort()).toEqual(['other.app', 'quorvelish']);
  });

  it('ends quietly on a storage failure', () => {
    const storage = new FakeStorage({ 'quorvel.token': 't' });
    storage.failReads = true;
    expect(() => wipeDevice(storage)).not.toThrow();
    expect(() => wipeDevice(null)).not.toThrow();
  });

  it('every listed key begins with the prefix the wipe removes', () => {
    for (const entry of STORAGE_KEYS) expect(entry.key.startsWith(STORAGE_PREFIX)).toBe(true);
  });
});

describe('cacheAgeText', () => {
  it.each([
    [null, null],
    [0, 'moments ago'],
    [59_999, 'moments ago'],
    [60_000, '1 minute ago'],
    [119_999, '1 minute ago'],
    [120_000, '2 minutes ago'],
    [3_599_999, '59 minutes ago'],
    [3_600_000, '1 hour ago'],
    [7_200_000, '2 hours ago'],
    [86_399_999, '23 hours ago'],
    [86_400_000, 'yesterday'],
    [172_799_999, 'yesterday'],
    [172_800_000, '2 days ago'],
    [7 * 86_400_000, '7 days ago'],
  ])('%s ms reads %s', (ageMs, text) => {
    expect(cacheAgeText(ageMs)).toBe(text);
  });
});
