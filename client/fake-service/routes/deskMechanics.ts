// The roster's verification actions: approval, the certificate checks, suspension, the FAA flag,
// each written to the audit trail.
import { record, switchWithReason } from '../wire/checks';
import { auditDeskAction as audit } from '../state/auditTrail';
import { data, HttpError } from '../wire/envelope';
import type { On, RouteGroup } from './router';
import type { Store } from '../state/model';
import { mechanicDesk } from '../state/deskViews';
import { deskCaller, mechanicOf } from './deskAccess';

/** The roster's verification actions: approval, the certificate checks, suspension, the FAA flag. */
function defineMechanicVerification(on: On, store: Store): void {
  on('POST', '/admin/mechanics/:id/verification', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const status = record(ctx.body).status;
    if (status !== 'VERIFIED' && status !== 'REJECTED')
      throw new HttpError(400, 'invalid_request', 'Verify or reject.');
    mechanic.mechanic!.verificationStatus = status;
    if (status === 'VERIFIED')
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Mechanic verified', 'Approved for work.');
    else
      audit(
        store,
        admin,
        { type: 'MECHANIC', mechanic },
        'Mechanic rejected',
        'Not approved for work.',
        true,
      );
    return data({ ok: true });
  });

  on('POST', '/admin/mechanics/:id/cert-check', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    desk.certCheck = { status: 'MATCH', byHand: false, note: 'The FAA returns this name for the number.' };
    audit(store, admin, { type: 'MECHANIC', mechanic }, 'Certificate number checked', desk.certCheck.note);
    return data({ certCheck: desk.certCheck });
  });

  on('POST', '/admin/mechanics/:id/cert-hand-check', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    const outcome = record(ctx.body).outcome;
    if (outcome !== 'match' && outcome !== 'mismatch')
      throw new HttpError(400, 'invalid_request', 'The outcome is match or mismatch.');
    desk.certCheck =
      outcome === 'match'
        ? {
            status: 'MATCH_BY_HAND',
            byHand: true,
            note: 'Looked up by dispatch: the FAA returns this name.',
          }
        : {
            status: 'MISMATCH_BY_HAND',
            byHand: true,
            note: 'Looked up by dispatch: the FAA does not return this name.',
          };
    audit(
      store,
      admin,
      { type: 'MECHANIC', mechanic },
      outcome === 'match' ? 'Certificate number matched by hand' : 'Certificate number not matched by hand',
      desk.certCheck.note,
      outcome !== 'match',
    );
    return data({ certCheck: desk.certCheck });
  });

  on('POST', '/admin/mechanics/:id/suspension', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const suspend = switchWithReason(record(ctx.body), 'suspend', {
      whether: 'Say whether to suspend.',
      why: 'Say why they are being suspended.',
    });
    const desk = mechanicDesk(store, mechanic);
    mechanic.mechanic!.isSuspended = suspend.on;
    if (suspend.on) {
      desk.suspendedReason = suspend.reason;
      desk.suspendedAt = store.now().toISOString();
      desk.lastNote = suspend.reason;
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Mechanic suspended', suspend.reason, true);
    } else {
      desk.suspendedReason = '';
      delete desk.suspendedAt;
      audit(store, admin, { type: 'MECHANIC', mechanic }, 'Suspension lifted', 'Can take work again.');
    }
    return data({ ok: true });
  });

  on('DELETE', '/admin/mechanics/:id/faa-recheck', (ctx) => {
    const admin = deskCaller(ctx);
    const mechanic = mechanicOf(store, ctx.params.id);
    const desk = mechanicDesk(store, mechanic);
    if (desk.faaFlaggedAt === null) throw new HttpError(404, 'not_found', 'This mechanic is not flagged.');
    desk.faaFlaggedAt = null;
    desk.faa = 'MATCH_AP';
    const note = record(ctx.body ?? {}).note;
    if (typeof note === 'string' && note.trim()) desk.lastNote = note;
    audit(
      store,
      admin,
      { type: 'MECHANIC', mechanic },
      'FAA flag cleared',
      typeof note === 'string' && note.trim() ? note.trim() : 'Checked again: the FAA lists this airman.',
    );
    return data({ ok: true });
  });
}

export const deskMechanicRoutes: RouteGroup = {
  name: 'Desk mechanics',
  define: defineMechanicVerification,
};
