// What a mechanic holds: the ratings and Inspection Authorization the desk has on file. Every side
// reads them from here: the mechanic's own ratings page, the operator's view of them, their quote
// card, the summary they sign and the desk's roster.
import type { RatingsSet } from '../../src/core/api/records/workSettings';
import { mechanicDesk } from './deskViews';
import type { Account } from './seed';
import type { Store } from './store';

export type HeldRatings = RatingsSet & { iaValidUntil: string | null };

/** The ratings on file as a set, with the Inspection Authorization's last day when known. */
export function heldRatings(store: Store, account: Account): HeldRatings {
  const desk = mechanicDesk(store, account);
  const named = desk.ratings.split(',').map((name) => name.trim());
  return {
    airframe: named.includes('Airframe'),
    powerplant: named.includes('Powerplant'),
    ia: desk.isIA,
    iaValidUntil: desk.isIA ? desk.iaValidUntil : null,
  };
}
