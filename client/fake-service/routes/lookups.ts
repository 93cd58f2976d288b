// Look-ups: airports by text, for the airport field's suggestions.
import { searchAirports } from '../airports';
import { data, HttpError } from '../envelope';
import type { RouteGroup } from '../router';

export const lookupRoutes: RouteGroup = {
  name: 'Look-ups',
  define(on) {
    on('GET', '/airports', (ctx) => {
      const text = ctx.query.get('q');
      if (text === null)
        throw new HttpError(400, 'invalid_request', 'Say what to look up.', { q: 'Required.' });
      return data(searchAirports(text).map(({ ident, name, place }) => ({ ident, name, place })));
    });
  },
};
