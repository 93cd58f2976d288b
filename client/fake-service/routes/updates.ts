// The desktop program's update endpoint (outside the API's base): 204 unless a newer release is
// on offer.
import { HttpError, noContent } from '../wire/envelope';
import type { RouteGroup } from './router';

function compareVersions(a: string, b: string): number {
  const pa = a.split(/[.+-]/).map((n) => Number.parseInt(n, 10) || 0);
  const pb = b.split(/[.+-]/).map((n) => Number.parseInt(n, 10) || 0);
  for (let i = 0; i < 3; i++) if ((pa[i] ?? 0) !== (pb[i] ?? 0)) return (pa[i] ?? 0) - (pb[i] ?? 0);
  return 0;
}

export const updateRoutes: RouteGroup = {
  name: 'Desktop updates',
  base: '/api/updates',
  define(on, store) {
    on('GET', '/windows', (ctx) => {
      const version = ctx.query.get('version');
      if (!version || !ctx.query.get('target') || !ctx.query.get('arch')) {
        throw new HttpError(400, 'invalid_request', 'version, target and arch are required.');
      }
      if (!store.release || compareVersions(store.release.version, version) <= 0) return noContent;
      return { status: 200, body: store.release };
    });
  },
};
