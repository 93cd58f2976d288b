// What the user typed in a long form, kept on the device for the account that typed it, so that a
// session that ends while the form is open (the service restarted, the token refused) costs
// nothing: the same account finds it again when it opens the form after signing in.
//
// A draft lives under "quorvel.drafts." + account id + "." + the form's key, so another account
// never reads it; another account's sign-in removes every draft (`forgetDrafts`), and a sign-out
// removes them with every other key of the client (wipeDevice).
import {
  removeStoredWithPrefix,
  safeLocalStorage,
  storedText,
  storeText,
  type StorageLike,
} from './safeStorage';
import { DRAFTS_PREFIX } from './storageKeys';

export function draftKey(accountId: string, form: string): string {
  return `${DRAFTS_PREFIX}${accountId}.${form}`;
}

/** The stored draft as parsed JSON; null when there is none or it cannot be read. */
export function readDraft(
  accountId: string,
  form: string,
  storage: StorageLike | null = safeLocalStorage(),
): unknown {
  const text = storedText(draftKey(accountId, form), storage);
  if (text === null) return null;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    storeText(draftKey(accountId, form), null, storage);
    return null;
  }
}

/** Stores the draft; a full or refused storage only means it is not kept. */
export function writeDraft(
  accountId: string,
  form: string,
  value: unknown,
  storage: StorageLike | null = safeLocalStorage(),
): void {
  storeText(draftKey(accountId, form), JSON.stringify(value), storage);
}

export function removeDraft(
  accountId: string,
  form: string,
  storage: StorageLike | null = safeLocalStorage(),
): void {
  storeText(draftKey(accountId, form), null, storage);
}

/** Removes every account's drafts (another account signed in on this device). */
export function forgetDrafts(storage: StorageLike | null = safeLocalStorage()): void {
  removeStoredWithPrefix(DRAFTS_PREFIX, storage);
}

/**
 * The stored draft read against the form's start value: each member (recursively, and each
 * element of a list against the start's first element, or the stored list's first when the
 * start's is empty) is taken only when it is of the start's kind, and a member the start leaves
 * out only when it is a plain text, number or truth value; so a draft written by an older build,
 * or damaged, cannot put a value of the wrong kind into a form.
 */
export function restoredLike<T>(start: T, stored: unknown): T {
  return (fits(start, stored) ? merged(start, stored) : start) as T;
}

function kindOf(value: unknown): string {
  if (value === null) return 'null';
  return Array.isArray(value) ? 'array' : typeof value;
}

const isPlain = (value: unknown): boolean => ['string', 'number', 'boolean'].includes(typeof value);

function fits(start: unknown, stored: unknown): boolean {
  // A member that starts empty (null) takes a plain value.
  return kindOf(start) === kindOf(stored) || (start === null && isPlain(stored));
}

function merged(start: unknown, stored: unknown): unknown {
  if (Array.isArray(start) && Array.isArray(stored)) {
    const template: unknown = start[0];
    const sameKind =
      template === undefined
        ? (item: unknown) => kindOf(item) === kindOf(stored[0])
        : (item: unknown) => kindOf(item) === kindOf(template);
    return stored.filter(sameKind).map((item) => (template === undefined ? item : merged(template, item)));
  }
  if (kindOf(start) === 'object' && kindOf(stored) === 'object') {
    const from = stored as Record<string, unknown>;
    const result: Record<string, unknown> = { ...(start as Record<string, unknown>) };
    for (const [name, value] of Object.entries(from)) {
      if (name in result) {
        if (fits(result[name], value)) result[name] = merged(result[name], value);
      } else if (isPlain(value)) {
        // A member the form leaves out until it is typed in.
        result[name] = value;
      }
    }
    return result;
  }
  return stored;
}
