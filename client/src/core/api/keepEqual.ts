// Structural sharing for answers read again and again: the parts of a new answer that equal the
// old one's are replaced by the old one's, so that what did not change keeps its identity and a
// memoised piece drawn from it is not drawn again. Items of a list that carry an `id` are matched
// by it, so a job added at the top of a list leaves every other job's object as it was.

type Plain = Record<string, unknown>;

function isPlain(value: unknown): value is Plain {
  if (value === null || typeof value !== 'object') return false;
  const proto = Object.getPrototypeOf(value) as unknown;
  return proto === Object.prototype || proto === null;
}

const idOf = (item: unknown): unknown => (isPlain(item) ? item.id : undefined);

function keepEqualList(before: readonly unknown[], after: readonly unknown[]): readonly unknown[] {
  const byId = new Map<unknown, unknown>();
  for (const item of before) {
    const id = idOf(item);
    if (typeof id === 'string' || typeof id === 'number') byId.set(id, item);
  }
  let same = before.length === after.length;
  const kept = after.map((item, i) => {
    const id = idOf(item);
    const old = id === undefined ? before[i] : byId.get(id);
    const next = keepEqual(old, item);
    if (next !== before[i]) same = false;
    return next;
  });
  return same ? before : kept;
}

function keepEqualRecord(before: Plain, after: Plain): Plain {
  const keys = Object.keys(after);
  // The new record is made only once a field differs: a poll that changed nothing allocates nothing.
  let kept: Plain | null = null;
  for (let i = 0; i < keys.length; i += 1) {
    const key = keys[i];
    const old = before[key];
    const next = keepEqual(old, after[key]);
    if (kept === null && (next !== old || !Object.hasOwn(before, key))) {
      kept = {};
      for (let j = 0; j < i; j += 1) kept[keys[j]] = before[keys[j]];
    }
    if (kept !== null) kept[key] = next;
  }
  if (kept !== null) return kept;
  if (keys.length === Object.keys(before).length) return before;
  // A field dropped: every one left is equal.
  kept = {};
  for (const key of keys) kept[key] = before[key];
  return kept;
}

/** `after`, with every part equal to the same part of `before` replaced by `before`'s; `before` itself when all of it is equal. */
export function keepEqual<T>(before: unknown, after: T): T {
  if (Object.is(before, after)) return after;
  if (Array.isArray(before) && Array.isArray(after)) return keepEqualList(before, after) as T;
  if (isPlain(before) && isPlain(after)) return keepEqualRecord(before, after) as T;
  return after;
}
