// Desk addresses no group serves. Only desk accounts (ADMIN, OWNER) are served; anyone else is
// refused 403 at every desk address, also those the fake service does not serve.
import { ROUTES } from '../../src/core/api/apiRoutes';
import { HttpError } from '../wire/envelope';
import type { On, RouteGroup } from './router';
import { deskCaller } from './deskAccess';

/**
 * Any desk address no group serves: refused to anyone but the desk, as the service refuses them,
 * and answered 404 to the desk. Defined last, after every route the desk does serve.
 */
function defineUnservedDeskAddresses(on: On): void {
  for (const route of Object.values(ROUTES)) {
    if (!route.path.startsWith('/admin/')) continue;
    on(route.method, route.path.replace(/\{(\w+)\}/g, ':$1'), (ctx) => {
      deskCaller(ctx);
      throw new HttpError(404, 'not_found', 'This desk method is not served by the fake service.');
    });
  }
}

export const deskUnservedRoutes: RouteGroup = {
  name: 'Desk addresses not served',
  define(on) {
    defineUnservedDeskAddresses(on);
  },
};
