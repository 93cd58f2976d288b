// Who the desk serves, the records its addresses name, and how its lists are paged: every desk
// address answers only the desk's accounts (ADMIN, OWNER) and refuses anyone else with 403.
import { HttpError } from '../wire/envelope';
import type { RequestContext } from './router';
import { isDeskRole } from '../state/deskViews';
import type { Account, JobRecord } from '../state/seed';
import type { Store } from '../state/model';

export const DESK_ONLY = 'The dispatch desk is for dispatch staff.';

/** The desk caller, or 403 for anyone else (401 without a session). */
export function deskCaller(ctx: RequestContext): Account {
  const { account } = ctx.caller();
  if (!isDeskRole(account)) throw new HttpError(403, 'forbidden', DESK_ONLY);
  return account;
}

/**
 * One page of rows from the cursor (an offset), with the next cursor or null; `show` makes the
 * answer's row of each record on the page, and of no other.
 */
export function page<T, R>(rows: readonly T[], cursor: string | null, size: number, show: (row: T) => R) {
  const from = cursor === null ? 0 : Number.parseInt(cursor, 10);
  if (!Number.isInteger(from) || from < 0)
    throw new HttpError(400, 'invalid_request', 'That is not a page of this list.');
  const next = from + size < rows.length ? String(from + size) : null;
  return { rows: rows.slice(from, from + size).map(show), next, total: rows.length };
}

export function jobOf(store: Store, id: string | undefined): JobRecord {
  const job = store.state.jobs.find((j) => j.id === id);
  if (!job) throw new HttpError(404, 'not_found', 'There is no such job.');
  return job;
}

export function mechanicOf(store: Store, id: string | undefined): Account {
  const account = store.state.accounts.find((a) => a.id === id && a.role === 'MECHANIC' && a.mechanic);
  if (!account) throw new HttpError(404, 'not_found', 'There is no such mechanic.');
  return account;
}
