// First calls: the jobs offered to a mechanic first, and news of new jobs near them.
import { data, HttpError } from '../wire/envelope';
import { firstCallsOf } from '../state/firstCalls';
import type { RouteGroup } from './router';

export const firstCallRoutes: RouteGroup = {
  name: 'First calls',
  define(on, store) {
    on('GET', '/me/first-calls', (ctx) => {
      const { account } = ctx.caller();
      if (account.role !== 'MECHANIC')
        throw new HttpError(403, 'forbidden', 'First calls are for mechanics.');
      return data(firstCallsOf(store, account));
    });
  },
};
