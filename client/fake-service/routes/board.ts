// Board, lists and alerts: the open jobs near a mechanic, the user's own jobs and a mechanic's
// desktop alerts after a cursor.
import { data, HttpError } from '../wire/envelope';
import type { RouteGroup } from './router';
import { boardRows } from '../state/firstCalls';
import { myJobRow } from '../state/views';

export const boardRoutes: RouteGroup = {
  name: 'Board, lists and alerts',
  define(on, store) {
    on('GET', '/jobs', (ctx) => {
      const { account } = ctx.caller();
      if (account.role !== 'MECHANIC' || !account.mechanic) {
        throw new HttpError(403, 'forbidden', 'The job board is for mechanics.');
      }
      const all = ctx.query.get('all') === '1';
      return data(boardRows(store, account, all), {
        // The mechanic's chosen work is every kind; asking for all jobs leaves the choice aside.
        workChoices: { applied: !all, summary: 'Every kind of work' },
      });
    });

    on('GET', '/me/jobs', (ctx) => {
      const { account } = ctx.caller();
      const mine = store.state.jobs.filter((j) => j.postedBy === account.id || j.mechanicId === account.id);
      return data(mine.map((job) => myJobRow(store, job)));
    });

    on('GET', '/me/alerts', (ctx) => {
      const { account } = ctx.caller();
      if (account.role !== 'MECHANIC') throw new HttpError(403, 'forbidden', 'Alerts are for mechanics.');
      const since = ctx.query.get('since');
      const sinceMs = since === null ? Number.NEGATIVE_INFINITY : Date.parse(since);
      if (Number.isNaN(sinceMs))
        throw new HttpError(400, 'invalid_request', 'That is not a time.', { since: 'Not a time.' });
      const alerts = store.state.alerts
        .filter((a) => a.userId === account.id && Date.parse(a.at) > sinceMs)
        .sort((a, b) => Date.parse(a.at) - Date.parse(b.at))
        .map(({ userId: _userId, ...alert }) => alert);
      return data({ now: store.now().toISOString(), alerts });
    });
  },
};
