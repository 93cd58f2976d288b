// A new answer compared with the last one of the same read, record by record: what did not change
// is handed on as the very object the screen already holds, so a poll that changed one job of
// thousands leaves every other job's card, check and memo alone. Records in a list are matched by
// their `id` where every one has one (jobs come and go and change places), else by position.

type Json = unknown;
type JsonRecord = Record<string, Json>;

const isRecord = (value: Json): value is JsonRecord =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const idOf = (value: Json): string | undefined =>
  isRecord(value) && typeof value.id === 'string' ? value.id : undefined;

/** The list's items by id, or null when some item has none (or two share one). */
function byId(items: readonly Json[]): Map<string, Json> | null {
  const found = new Map<string, Json>();
  for (const item of items) {
    const id = idOf(item);
    if (id === undefined || found.has(id)) return null;
    found.set(id, item);
  }
  return found;
}

function keptList(before: readonly Json[], after: Json[]): Json[] {
  const prior = byId(before);
  let changed = before.length !== after.length;
  for (let i = 0; i < after.length; i++) {
    const id = prior ? idOf(after[i]) : undefined;
    const match = prior ? (id === undefined ? undefined : prior.get(id)) : before[i];
    if (match !== undefined) after[i] = kept(match, after[i]);
    if (after[i] !== before[i]) changed = true;
  }
  return changed ? after : (before as Json[]);
}

function keptRecord(before: JsonRecord, after: JsonRecord): JsonRecord {
  let changed = false;
  let members = 0;
  for (const name in after) {
    members++;
    // A member named as the prototype is left as parsed: assigning it would set the prototype.
    if (!Object.hasOwn(before, name) || name === '__proto__') {
      changed = true;
      continue;
    }
    after[name] = kept(before[name], after[name]);
    if (after[name] !== before[name]) changed = true;
  }
  // A member that went is a change too.
  return changed || Object.keys(before).length !== members ? after : before;
}

function kept(before: Json, after: Json): Json {
  if (before === after) return before;
  if (Array.isArray(after)) return Array.isArray(before) ? keptList(before, after) : after;
  if (isRecord(after)) return isRecord(before) ? keptRecord(before, after) : after;
  return after;
}

/**
 * `after` with every part equal to the matching part of `before` replaced by that part of
 * `before`; `before` itself when nothing differs. `after` is a fresh parse that nothing else holds:
 * its parts are replaced in place.
 */
export function keepUnchanged<T>(before: unknown, after: T): T {
  return kept(before, after) as T;
}
