// Getting paid and paying: the mechanic's payout setup, ID check, wallet and earnings; the saved
// cards of operators and desk users and the operator's spend. The payment provider's own pages
// are the stand-in's pages on its own origin (state/providerSteps.ts, http/providerPages.ts).
import { data, HttpError } from '../wire/envelope';
import { moneyOf } from '../state/moneyState';
import { openProviderStep } from '../state/providerSteps';
import { cardView, earningsFigures, spendFigures } from '../state/moneyViews';
import { walletSummary } from '../state/walletView';
import type { RouteGroup } from './router';
import { operatorOf } from './callerRoles';
import type { Account } from '../state/seed';

const SPEND_OPERATORS = 'Only operators have maintenance spend.';

function mechanicOf(account: Account): NonNullable<Account['mechanic']> {
  if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics are paid out.');
  return account.mechanic;
}

function stripeOnFor(mechanic: NonNullable<Account['mechanic']>) {
  if (!mechanic.stripeOn)
    throw new HttpError(
      409,
      'conflict',
      'Card payments are not switched on yet. Dispatch will tell you when.',
    );
}

function cardHolder(account: Account): Account {
  if (account.mechanic) throw new HttpError(403, 'forbidden', 'Mechanics do not save cards.');
  return account;
}

export const moneyRoutes: RouteGroup = {
  name: 'Money',
  define(on, store) {
    const cardsOf = (account: Account) => moneyOf(account).cards.map((c) => cardView(c, store.now()));
    const cardsAnswer = (account: Account) => {
      account.cardOnFile = cardsOf(account).some((c) => !c.expired);
      return data({ cards: cardsOf(account) });
    };

    on('GET', '/me/cards', (ctx) => {
      const account = cardHolder(ctx.caller().account);
      return data({ enabled: true, cards: cardsOf(account) });
    });
    on('POST', '/me/cards', (ctx) => {
      const account = cardHolder(ctx.caller().account);
      return data({ url: openProviderStep(store, ctx.origin, 'add-card', account).url });
    });
    on('PUT', '/me/cards/:id', (ctx) => {
      const account = cardHolder(ctx.caller().account);
      const card = cardsOf(account).find((c) => c.id === ctx.params.id);
      if (!card) throw new HttpError(404, 'not_found', 'There is no such card.');
      if (card.expired) throw new HttpError(409, 'conflict', 'That card has expired. Add a new one.');
      for (const c of moneyOf(account).cards) c.isDefault = c.id === card.id;
      return cardsAnswer(account);
    });
    on('DELETE', '/me/cards/:id', (ctx) => {
      const account = cardHolder(ctx.caller().account);
      const money = moneyOf(account);
      const index = money.cards.findIndex((c) => c.id === ctx.params.id);
      if (index < 0) throw new HttpError(404, 'not_found', 'There is no such card.');
      const [removed] = money.cards.splice(index, 1);
      if (removed?.isDefault) {
        const next = cardsOf(account).find((c) => !c.expired);
        for (const c of money.cards) c.isDefault = c.id === next?.id;
      }
      return cardsAnswer(account);
    });

    on('POST', '/me/payouts', (ctx) => {
      const { account } = ctx.caller();
      const mechanic = mechanicOf(account);
      stripeOnFor(mechanic);
      if (mechanic.payouts === 'not_started') mechanic.payouts = 'incomplete';
      return data({ url: openProviderStep(store, ctx.origin, 'payouts', account).url });
    });
    on('POST', '/me/identity', (ctx) => {
      const { account } = ctx.caller();
      const mechanic = mechanicOf(account);
      stripeOnFor(mechanic);
      if (mechanic.idVerification === 'VERIFIED' || mechanic.idVerification === 'PENDING')
        throw new HttpError(409, 'conflict', 'Your ID check is already under way or done.');
      return data({ url: openProviderStep(store, ctx.origin, 'identity', account).url });
    });
    on('POST', '/me/payouts/dashboard', (ctx) => {
      const { account } = ctx.caller();
      if (mechanicOf(account).payouts !== 'ready')
        throw new HttpError(
          409,
          'conflict',
          'Set up payouts first; the dashboard opens once they are ready.',
        );
      return data({ url: openProviderStep(store, ctx.origin, 'dashboard', account).url });
    });
    on('GET', '/me/wallet', (ctx) => {
      const { account } = ctx.caller();
      const mechanic = mechanicOf(account);
      return data({
        wallet: mechanic.payouts === 'ready' ? walletSummary(store, account) : null,
      });
    });
    on('GET', '/me/earnings', (ctx) => {
      const { account } = ctx.caller();
      mechanicOf(account);
      return data(earningsFigures(store, account));
    });
    on('GET', '/me/spend', (ctx) =>
      data(spendFigures(store, operatorOf(ctx.caller().account, SPEND_OPERATORS))),
    );
  },
};
