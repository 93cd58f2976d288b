// What the service keeps to support accounts: when each account joined and from when its sessions
// are valid, the security log, phone codes the desk sent and the contact details they opened, the
// messages the desk sent, and which accounts have a phone signed in to the app. Made by
// accountSupportSeed and put back by the store's reset.
import { randomInt } from 'node:crypto';
import type { Account } from './seed';
import type { AccountSupport, Store } from './model';

/** How long a phone code works, and how long the details it opens stay open. */
export const PHONE_CODE_MS = 10 * 60_000;
export const DETAILS_OPEN_MS = 15 * 60_000;
/** The security log's entries the look-up lists, newest first. */
export const SECURITY_LOG_LISTED = 20;

export function accountSupportSeed(store: Store): AccountSupport {
  const now = store.now().getTime();
  const joined = new Map<string, string>();
  // Seeded accounts joined a week apart, the first one earliest.
  store.state.accounts.forEach((account, i, all) => {
    joined.set(account.id, new Date(now - (all.length - i) * 7 * 86_400_000).toISOString());
  });
  return {
    joined,
    sessionsValidFrom: new Map(),
    securityLog: [],
    phoneCodes: new Map(),
    detailsOpen: new Map(),
    messages: [],
    phoneApp: new Set(
      store.state.accounts.filter((a) => a.role === 'MECHANIC' || a.id === 'u-operator').map((a) => a.id),
    ),
  };
}

/** When the account joined; an account made since the seed joined when first asked about. */
export function joinedAt(store: Store, account: Account): string {
  let at = store.support.joined.get(account.id);
  if (!at) {
    at = store.now().toISOString();
    store.support.joined.set(account.id, at);
  }
  return at;
}

/** Adds an entry to the account's security log. */
export function logSecurityEvent(store: Store, account: Account, type: string, detail = ''): void {
  store.support.securityLog.push({
    id: `sec-${store.support.securityLog.length + 1}`,
    accountId: account.id,
    createdAt: store.now().toISOString(),
    type,
    detail,
    ip: '127.0.0.1',
  });
}

/** Ends every session of the account: from now on only a new sign-in gets in. */
export function signOutEverywhere(store: Store, account: Account): void {
  for (const [token, session] of store.sessions)
    if (session.userId === account.id) store.sessions.delete(token);
  store.support.sessionsValidFrom.set(account.id, store.now().toISOString());
}

/** A fresh six-digit code, as the phone would receive it. */
export const newPhoneCode = (): string => String(randomInt(0, 1_000_000)).padStart(6, '0');
