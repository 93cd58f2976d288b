// The service's own state for the desk: every line it depends on with its set-up, the steps the
// desk can run, the installed app builds and the messages that gave up (configuration, desk
// accounts only), and the plain list of lines that the developer reads as the system status
// (desk accounts and the developer).
import { olderVersion, recordAudit } from '../state/deskAdminState';
import type { SystemLine } from '../../src/core/api/records/desk';
import { isDeskRole } from '../state/deskViews';
import { data, HttpError } from '../http/envelope';
import type { RequestContext, RouteGroup } from '../http/router';
import type { Account } from '../state/seed';
import type { Store } from '../state/store';
import { AIRPORTS } from '../state/airports';
import { deskCaller } from './deskAccess';

export const STATUS_ONLY = 'System status is for the developer and dispatch staff.';

function statusCaller(ctx: RequestContext): Account {
  const { account } = ctx.caller();
  if (!isDeskRole(account) && account.role !== 'DEVELOPER')
    throw new HttpError(403, 'forbidden', STATUS_ONLY);
  return account;
}

const allLines = (store: Store): SystemLine[] => [...store.desk.lines, ...store.deskAdmin.lines];

function summaryOf(store: Store) {
  const lines = allLines(store);
  const setups = store.deskAdmin.setups;
  const off = (line: SystemLine) => line.state === 'not_configured' && Boolean(setups[line.key]?.onPurpose);
  return {
    total: lines.length,
    working: lines.filter((l) => l.state === 'ok').length,
    broken: lines.filter((l) => l.state === 'down' || l.state === 'degraded').length,
    toDo: lines.filter((l) => l.state === 'not_configured' && !off(l)).length,
    onPurpose: lines.filter(off).length,
  };
}

function configAnswer(store: Store) {
  const { setups, minimumVersion, builds, deadLetters } = store.deskAdmin;
  return {
    lines: allLines(store).map((line) => ({ ...line, setup: setups[line.key] ?? null })),
    summary: summaryOf(store),
    builds: builds.map((b) => ({
      ...b,
      stale: Boolean(minimumVersion) && (b.version === null || olderVersion(b.version, minimumVersion)),
    })),
    minimumVersion,
    deadLetters,
  };
}

const line = (store: Store, key: string) => allLines(store).find((l) => l.key === key);

/** Runs one step; the answer says whether it did what it is for. */
function runStep(store: Store, step: string): { ok: boolean; message: string } {
  switch (step) {
    case 'airports':
      return { ok: true, message: `Imported ${AIRPORTS.length} airports. Nothing else changed.` };
    case 'faa':
      return { ok: true, message: 'The FAA file is current: nobody new to check.' };
    case 'alert':
      if (line(store, 'alerting')?.state === 'not_configured')
        return { ok: false, message: 'No alert channel is set up, so nothing was sent.' };
      return { ok: true, message: 'Test alert sent.' };
    case 'push':
      return line(store, 'push')?.state === 'ok'
        ? { ok: true, message: 'Sent to 1 phone.' }
        : {
            ok: false,
            message: 'Not sent: the push certificate was refused. See Phone notifications below.',
          };
    case 'push-review':
      return { ok: true, message: 'Sent to the 2 review accounts.' };
    case 'drain': {
      const sent = store.deskAdmin.queued.length;
      store.deskAdmin.queued = [];
      return { ok: true, message: sent === 1 ? 'Sent 1 queued email.' : `Sent ${sent} queued emails.` };
    }
    default:
      throw new HttpError(404, 'not_found', 'There is no such configuration step.');
  }
}

export const deskConfigRoutes: RouteGroup = {
  name: 'Desk configuration and system status',
  define(on, store) {
    on('GET', '/admin/config', (ctx) => {
      deskCaller(ctx);
      return data(configAnswer(store));
    });

    on('POST', '/admin/config/:step', (ctx) => {
      const admin = deskCaller(ctx);
      const result = runStep(store, ctx.params.step ?? '');
      recordAudit(store.deskAdmin, store.now(), admin, {
        label: 'Configuration step run',
        highImpact: false,
        summary: `${ctx.params.step}: ${result.message}`,
        targetType: 'CONFIG',
        targetId: ctx.params.step ?? '',
        targetLabel: null,
      });
      return data(result);
    });

    on('POST', '/admin/outbox/:id/retry', (ctx) => {
      const admin = deskCaller(ctx);
      const id = ctx.params.id ?? '';
      const state = store.deskAdmin;
      const letter = state.deadLetters.find((l) => l.id === id);
      if (!letter) {
        if (state.queued.includes(id)) return data({ revived: false });
        throw new HttpError(404, 'not_found', 'There is no such message.');
      }
      state.deadLetters = state.deadLetters.filter((l) => l.id !== id);
      state.queued.push(id);
      recordAudit(state, store.now(), admin, {
        label: 'Message retried',
        highImpact: false,
        summary: `"${letter.subject}" to ${letter.recipient} is back in the queue.`,
        targetType: 'MESSAGE',
        targetId: id,
        targetLabel: letter.subject,
      });
      return data({ revived: true });
    });

    on('GET', '/admin/system', (ctx) => {
      statusCaller(ctx);
      // Its lines carry no setup, so a line off on purpose reads as one not configured.
      const { onPurpose, toDo, ...counts } = summaryOf(store);
      const summary = { ...counts, toDo: toDo + onPurpose };
      return data({ summary, minimumVersion: store.deskAdmin.minimumVersion, lines: allLines(store) });
    });
  },
};
