// What the getting-started checklist looks up: the cards on file.
import { data } from '../envelope';
import type { RouteGroup } from '../router';
import type { Account } from '../seed';

/** The one saved card of an account that has one, as the payment provider would describe it. */
function cardsOf(account: Account) {
  return account.cardOnFile
    ? [
        {
          id: 'card-1',
          brand: 'visa',
          last4: '4242',
          expMonth: 12,
          expYear: 2030,
          isDefault: true,
          expired: false,
        },
      ]
    : [];
}

export const setupRoutes: RouteGroup = {
  name: 'Getting started',
  define(on) {
    on('GET', '/me/cards', (ctx) => data({ enabled: true, cards: cardsOf(ctx.caller().account) }));
  },
};
