// What the getting-started checklist looks up and changes: the cards on file and going on duty.
import { record } from '../checks';
import { data, HttpError } from '../envelope';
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

function mechanicOf(account: Account): NonNullable<Account['mechanic']> {
  if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics can do this.');
  return account.mechanic;
}

export const setupRoutes: RouteGroup = {
  name: 'Getting started',
  define(on) {
    on('GET', '/me/cards', (ctx) => data({ enabled: true, cards: cardsOf(ctx.caller().account) }));

    on('PUT', '/me/availability', (ctx) => {
      const mechanic = mechanicOf(ctx.caller().account);
      const available = record(ctx.body).available;
      if (typeof available !== 'boolean') {
        throw new HttpError(400, 'invalid_request', 'Say whether you are available: true or false.');
      }
      if (available && mechanic.isSuspended) {
        throw new HttpError(403, 'MECHANIC_SUSPENDED', 'Your account is suspended. Contact dispatch.');
      }
      mechanic.isAvailable = available;
      return data({ isAvailable: available });
    });
  },
};
