// The ledgers, job by job, and their CSV files, made whole here: a mechanic's earnings and an
// operator's spend, each the most recent 500 jobs.
import { data, HttpError } from '../wire/envelope';
import { earningsCsv, earningsLedger, spendCsv, spendLedger } from '../state/moneyViews';
import type { RouteGroup } from './router';
import { operatorOf } from './callerRoles';
import type { Account } from '../state/seed';

const SPEND_LEDGER_OPERATORS = 'Only operators have a spend ledger.';

function mechanicOf(account: Account): Account {
  if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics have an earnings ledger.');
  return account;
}

export const ledgerRoutes: RouteGroup = {
  name: 'Ledgers',
  define(on, store) {
    on('GET', '/me/earnings/ledger', (ctx) => data(earningsLedger(store, mechanicOf(ctx.caller().account))));
    on('GET', '/me/earnings/csv', (ctx) => data(earningsCsv(store, mechanicOf(ctx.caller().account))));
    on('GET', '/me/spend/ledger', (ctx) =>
      data(spendLedger(store, operatorOf(ctx.caller().account, SPEND_LEDGER_OPERATORS))),
    );
    on('GET', '/me/spend/csv', (ctx) =>
      data(spendCsv(store, operatorOf(ctx.caller().account, SPEND_LEDGER_OPERATORS))),
    );
  },
};
