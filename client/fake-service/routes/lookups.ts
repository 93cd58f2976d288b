// Look-ups: airports by text for the airport field's suggestions, an airport's point for the job
// form's pin picker, and whether any mechanic has joined near an airport.
import { airportByIdent, milesBetween, searchAirports } from '../state/airports';
import { data, HttpError } from '../wire/envelope';
import type { RouteGroup } from './router';
import type { Store } from '../state/model';

/** Mechanics taking work whose travel radius reaches the airport. */
function mechanicsNear(store: Store, point: { latitude: number; longitude: number }): number {
  return store.state.accounts.filter(({ mechanic }) => {
    if (!mechanic || mechanic.isSuspended || mechanic.verificationStatus !== 'VERIFIED') return false;
    return milesBetween(mechanic.homeBasePoint, point) <= mechanic.serviceRadius;
  }).length;
}

export const lookupRoutes: RouteGroup = {
  name: 'Look-ups',
  define(on, store) {
    on('GET', '/airports', (ctx) => {
      const text = ctx.query.get('q');
      const point = ctx.query.get('point');
      const near = ctx.query.get('near');
      if (text !== null) {
        return data(searchAirports(text).map(({ ident, name, place }) => ({ ident, name, place })));
      }
      if (point !== null) {
        const airport = airportByIdent(point);
        return data(airport ? { latitude: airport.latitude, longitude: airport.longitude } : null);
      }
      if (near !== null) {
        const airport = airportByIdent(near);
        return data(airport ? { ident: airport.ident, mechanicsNear: mechanicsNear(store, airport) } : null);
      }
      throw new HttpError(400, 'invalid_request', 'Say what to look up.', { q: 'Required.' });
    });
  },
};
