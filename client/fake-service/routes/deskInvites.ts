// Mechanic invitations: the list with each one's stage and the recruiting goal, a new personal
// link for one mechanic, and a new link in place of a lost or expired one (the old one stops
// working). Desk accounts only; each link made is written to the audit trail.
import { randomUUID } from 'node:crypto';
import { record, refuseFields, text, type FieldErrors } from '../wire/checks';
import type { InviteRecord } from '../state/deskAdminState';
import { recordAudit } from '../state/deskAdminState';
import { mechanicsOf, mechanicDesk } from '../state/deskViews';
import { data, HttpError } from '../wire/envelope';
import type { RouteGroup } from './router';
import type { Store } from '../state/model';
import { deskCaller } from './deskAccess';

export const INVITE_LINK_BASE = 'https://quorvel.test/join';
export const INVITE_STAGES = [
  'sent',
  'opened',
  'applied',
  'approved',
  'ready',
  'turned_down',
  'expired',
] as const;

const inviteView = ({ code: _code, ...invite }: InviteRecord) => invite;

/** Mechanics approved, with a verified ID and set up for payouts, invited or not. */
function readyMechanics(store: Store): number {
  return mechanicsOf(store).filter(
    (a) =>
      a.mechanic?.verificationStatus === 'VERIFIED' &&
      !a.mechanic.isSuspended &&
      a.mechanic.stripeOn &&
      mechanicDesk(store, a).idCheck === 'VERIFIED',
  ).length;
}

function message(invite: InviteRecord): string {
  return (
    `Hi ${invite.name}, this is the Quorvel dispatch desk. Here is your personal link to join as a mechanic:\n` +
    `${INVITE_LINK_BASE}/${invite.code}\n` +
    'It works for 14 days. Operators near you post grounded aircraft; you choose the jobs you take.'
  );
}

function invitesAnswer(store: Store) {
  const { invites, recruitingTarget } = store.deskAdmin;
  const counts = Object.fromEntries(
    INVITE_STAGES.map((s) => [s, invites.filter((i) => i.stage === s).length]),
  );
  return {
    invites: invites.map(inviteView),
    readyMechanics: readyMechanics(store),
    target: recruitingTarget,
    counts,
  };
}

export const deskInviteRoutes: RouteGroup = {
  name: 'Desk invites',
  define(on, store) {
    on('GET', '/admin/invites', (ctx) => {
      deskCaller(ctx);
      return data(invitesAnswer(store));
    });

    on('POST', '/admin/invites', (ctx) => {
      const admin = deskCaller(ctx);
      const body = record(ctx.body);
      const name = text(body, 'name');
      const note = text(body, 'note');
      const errors: FieldErrors = {};
      if (!name) errors.name = 'Required.';
      else if (name.length > 100) errors.name = 'At most 100 characters.';
      if (note.length > 300) errors.note = 'At most 300 characters.';
      refuseFields(errors);
      const invite: InviteRecord = {
        id: `inv-${randomUUID()}`,
        name,
        note,
        stage: 'sent',
        appliedAs: '',
        openedAt: null,
        stillToDo: [],
        createdAt: store.now().toISOString(),
        createdByName: admin.fullName,
        code: randomUUID(),
      };
      store.deskAdmin.invites.unshift(invite);
      recordAudit(store.deskAdmin, store.now(), admin, {
        label: 'Mechanic invited',
        highImpact: false,
        summary: `Made an invitation link for ${name}.`,
        targetType: 'INVITE',
        targetId: invite.id,
        targetLabel: name,
      });
      return data({ name, message: message(invite) });
    });

    on('POST', '/admin/invites/:id', (ctx) => {
      const admin = deskCaller(ctx);
      const invite = store.deskAdmin.invites.find((i) => i.id === ctx.params.id);
      if (!invite) throw new HttpError(404, 'not_found', 'There is no such invitation.');
      if (invite.appliedAs || invite.stage === 'turned_down')
        throw new HttpError(
          409,
          'conflict',
          `${invite.name} has already applied, so the link is no longer needed.`,
        );
      Object.assign(invite, {
        code: randomUUID(),
        stage: 'sent',
        openedAt: null,
        createdAt: store.now().toISOString(),
      });
      recordAudit(store.deskAdmin, store.now(), admin, {
        label: 'Invitation renewed',
        highImpact: false,
        summary: `Made a new invitation link for ${invite.name}; the old one no longer works.`,
        targetType: 'INVITE',
        targetId: invite.id,
        targetLabel: invite.name,
      });
      return data({ name: invite.name, message: message(invite) });
    });
  },
};
