// The desk's audit trail: every desk action, newest first (the trail keeps them as written),
// narrowed to one target by type and id and paged by the id of the last entry shown. Desk
// accounts only.
import { data, HttpError } from '../wire/envelope';
import type { RouteGroup } from './router';
import { deskCaller } from './deskAccess';

export const AUDIT_PAGE = 8;

export const deskAuditRoutes: RouteGroup = {
  name: 'Desk audit trail',
  define(on, store) {
    on('GET', '/admin/audit', (ctx) => {
      deskCaller(ctx);
      const type = ctx.query.get('type');
      const target = ctx.query.get('target');
      const after = ctx.query.get('after');
      const matching = store.deskAdmin.audit
        .filter(
          (row) => (type === null || row.targetType === type) && (target === null || row.targetId === target),
        )
        .reverse();
      let from = 0;
      if (after !== null) {
        const at = matching.findIndex((row) => row.id === after);
        if (at < 0) throw new HttpError(400, 'invalid_request', 'That is not a page of the audit trail.');
        from = at + 1;
      }
      const rows = matching.slice(from, from + AUDIT_PAGE);
      const truncated = from + AUDIT_PAGE < matching.length;
      return data({ rows, next: truncated ? (rows.at(-1)?.id ?? null) : null, truncated });
    });
  },
};
