// Two-step sign-in of the fake service's accounts: the authenticator secret set up through the
// account's settings, the one waiting for its first code, and the recovery codes. An account
// seeded with two-step on but no secret takes the fixed SEED_MFA_CODE instead.
import { randomBytes } from 'node:crypto';
import { HttpError } from '../wire/envelope';
import { SEED_MFA_CODE, type Account } from './seed';
import { newTotpSecret, totpMatches } from './totp';

export const RECOVERY_CODE_COUNT = 8;
export const CODE_MISMATCH = "That code didn't match.";

interface TwoStepRecord {
  /** The secret of the authenticator in use; null while two-step is off or seeded. */
  secret: string | null;
  /** The secret being set up, until its first code confirms it. */
  pending: string | null;
  recoveryCodes: string[];
}

// Kept beside the account record, so that a reset, which makes the accounts afresh, forgets it.
const records = new WeakMap<Account, TwoStepRecord>();

export function twoStepRecord(account: Account): TwoStepRecord {
  let found = records.get(account);
  if (!found) {
    found = { secret: null, pending: null, recoveryCodes: [] };
    records.set(account, found);
  }
  return found;
}

/** Dispatch accounts must keep two-step sign-in on. */
export const twoStepRequired = (account: Account): boolean =>
  account.role === 'ADMIN' || account.role === 'OWNER';

/**
 * Whether the code signs the account in: the authenticator's code of now, or one of its
 * recovery codes, which is used up. A seeded account without a secret takes SEED_MFA_CODE.
 */
export function twoStepCodeMatches(account: Account, code: string, nowMs: number): boolean {
  const record = twoStepRecord(account);
  const typed = code.trim();
  if (!record.secret) return typed === SEED_MFA_CODE;
  if (totpMatches(record.secret, typed, nowMs)) return true;
  const recovery = record.recoveryCodes.indexOf(typed.toLowerCase());
  if (recovery < 0) return false;
  record.recoveryCodes.splice(recovery, 1);
  return true;
}

/** Turns two-step sign-in off: the account signs in with its password alone. */
export function turnOffTwoStep(account: Account): void {
  const record = twoStepRecord(account);
  account.twoStep = false;
  record.secret = null;
  record.recoveryCodes = [];
}

export function refuseCode(): never {
  throw new HttpError(400, 'invalid_request', CODE_MISMATCH, { code: CODE_MISMATCH });
}

export function newRecoveryCodes(): string[] {
  return Array.from({ length: RECOVERY_CODE_COUNT }, () => {
    const hex = randomBytes(4).toString('hex');
    return `${hex.slice(0, 4)}-${hex.slice(4)}`;
  });
}

export function startSetup(account: Account): string {
  const record = twoStepRecord(account);
  record.pending = newTotpSecret();
  return record.pending;
}

/** The address an authenticator app adds the account from. */
export function setupUri(account: Account, secret: string): string {
  const label = encodeURIComponent(`Quorvel:${account.email}`);
  return `otpauth://totp/${label}?secret=${secret}&issuer=Quorvel&algorithm=SHA1&digits=6&period=30`;
}
