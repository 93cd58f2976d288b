// The caller's role where a route serves one role only.
import { HttpError } from '../wire/envelope';
import type { Account } from '../state/seed';

/** The caller when it is an operator; 403 with `refusal` (what only operators have) otherwise. */
export function operatorOf(account: Account, refusal: string): Account {
  if (account.role !== 'OPERATOR') throw new HttpError(403, 'forbidden', refusal);
  return account;
}
