// The desk's "can't sign in" look-up and the four support actions, each of which changes what the
// account's next sign-in meets. A reset link is only ever mailed to the account's own address: the
// desk is told that it went, never the link.
import { joinedAt, logSecurityEvent, SECURITY_LOG_LISTED, signOutEverywhere } from '../state/accountSupport';
import { record, refuseFields, text } from '../wire/checks';
import { mechanicDesk } from '../state/deskViews';
import { data, HttpError } from '../wire/envelope';
import type { On, RouteGroup } from './router';
import type { Store } from '../state/model';
import { turnOffTwoStep } from '../state/twoStep';
import { signInLockout } from './account';
import { deskCaller } from './deskAccess';
import { auditDeskAction } from '../state/auditTrail';
import { ROLE_WORDS } from './deskPeople';

const TWO_STEP_NOTE_MIN = 10;

/** How the audit trail names each support action. */
const SUPPORT_LABELS: Record<string, string> = {
  lockout_cleared: 'Support: lockout cleared',
  reset_link_sent: 'Support: password reset sent',
  signed_out_everywhere: 'Support: signed out everywhere',
};

/** The number of single-character edits between two texts. */
function editDistance(a: string, b: string): number {
  let row = Array.from({ length: b.length + 1 }, (_, i) => i);
  for (let i = 1; i <= a.length; i++) {
    const next = [i];
    for (let j = 1; j <= b.length; j++)
      next[j] = Math.min(row[j]! + 1, next[j - 1]! + 1, row[j - 1]! + (a[i - 1] === b[j - 1] ? 0 : 1));
    row = next;
  }
  return row[b.length]!;
}

function lookup(store: Store, email: string) {
  const account = store.accountByEmail(email);
  if (!account) {
    const needle = email.toLowerCase();
    const suggestions = store.state.accounts
      .filter((a) => editDistance(a.email.toLowerCase(), needle) <= 2)
      .map((a) => ({ email: a.email, fullName: a.fullName }));
    return {
      found: false,
      email,
      findings: [
        {
          summary:
            'No account uses this address. They may have signed up with another one, or mistyped it when they did.',
        },
      ],
      suggestions,
    };
  }
  const counter = signInLockout(store, account.email);
  const suspended = account.mechanic?.isSuspended === true;
  const findings: { summary: string; likelyCause: boolean }[] = [];
  if (counter.retryAfterSeconds > 0)
    findings.push({
      summary: `Sign-in is locked for this address after ${counter.attempts} failed attempts. It opens by itself, or clear the lockout below.`,
      likelyCause: false,
    });
  else if (counter.attempts > 0)
    findings.push({
      summary: `${counter.attempts} failed sign-in${counter.attempts === 1 ? '' : 's'} in the last minute: most likely a password they no longer remember. A reset link fixes that.`,
      likelyCause: false,
    });
  if (account.twoStep)
    findings.push({
      summary:
        'Two-step sign-in is on: after the password they need the code from their phone or a recovery code.',
      likelyCause: false,
    });
  if (suspended)
    findings.push({
      summary: 'The mechanic is suspended: they can sign in, but cannot take work until it is lifted.',
      likelyCause: false,
    });
  if (findings.length === 0)
    findings.push({
      summary: 'Nothing on this account stops a sign-in. Check the address they type and their connection.',
      likelyCause: false,
    });
  findings[0]!.likelyCause = true;
  const resets = store.passwordResets.filter((r) => r.accountId === account.id);
  const desk = account.mechanic ? mechanicDesk(store, account) : null;
  return {
    found: true,
    email: account.email,
    user: {
      fullName: account.fullName,
      email: account.email,
      createdAt: joinedAt(store, account),
      sessionsValidFrom: store.support.sessionsValidFrom.get(account.id) ?? joinedAt(store, account),
      mfaEnabledAt: account.twoStep ? joinedAt(store, account) : null,
    },
    roleLabel: ROLE_WORDS[account.role],
    findings,
    outstandingResets: resets.length,
    lastResetIssuedAt: resets.at(-1)?.at ?? null,
    lockouts:
      counter.attempts > 0
        ? [
            {
              key: 'sign_in_email',
              label: 'Sign-in attempts for this email',
              attempts: counter.attempts,
              retryAfterSeconds: counter.retryAfterSeconds,
            },
          ]
        : [],
    mechanic:
      account.mechanic && desk
        ? {
            verificationStatus: account.mechanic.verificationStatus,
            suspendedAt: suspended ? (desk.suspendedAt ?? null) : null,
            suspendedReason: suspended ? desk.suspendedReason : '',
          }
        : null,
    securityEvents: store.support.securityLog
      .filter((e) => e.accountId === account.id)
      .slice(-SECURITY_LOG_LISTED)
      .reverse()
      .map(({ accountId: _id, ...event }) => event),
  };
}

/** The "can't sign in" look-up and the support actions that change what the next sign-in meets. */
function defineSignInSupport(on: On, store: Store): void {
  on('GET', '/admin/users', (ctx) => {
    deskCaller(ctx);
    const email = (ctx.query.get('email') ?? '').trim();
    if (!email) throw new HttpError(400, 'invalid_request', 'Give the address to look up.');
    return data(lookup(store, email));
  });

  on('POST', '/admin/users/support', (ctx) => {
    const desk = deskCaller(ctx);
    const body = record(ctx.body);
    const account = store.accountByEmail(body.email);
    if (!account) throw new HttpError(404, 'not_found', 'No account uses that address.');
    const log = (type: string) => {
      logSecurityEvent(store, account, type, `by ${desk.fullName}`);
      auditDeskAction(
        store,
        desk,
        { type: 'USER', user: account },
        SUPPORT_LABELS[type] ?? type,
        `For ${account.email}.`,
      );
    };
    switch (body.action) {
      case 'clear_lockout':
        store.failedSignIns.delete(account.email.toLowerCase());
        log('lockout_cleared');
        return data({ message: 'The lockout is cleared. They can try again now.' });
      case 'reset':
        store.passwordResets.push({
          accountId: account.id,
          email: account.email,
          at: store.now().toISOString(),
        });
        log('reset_link_sent');
        return data({ message: `A reset link is on its way to ${account.email}. It works for an hour.` });
      case 'sign_out':
        signOutEverywhere(store, account);
        log('signed_out_everywhere');
        return data({ message: 'Every device is signed out. Their next sign-in needs the password.' });
      case 'clear_two_step': {
        if (!account.twoStep) throw new HttpError(409, 'conflict', 'Two-step sign-in is off already.');
        if (text(body, 'reason').trim().length < TWO_STEP_NOTE_MIN)
          refuseFields({ reason: 'Say how you confirmed who they are.' });
        turnOffTwoStep(account);
        signOutEverywhere(store, account);
        auditDeskAction(
          store,
          desk,
          { type: 'USER', user: account },
          'Support: two-step sign-in removed',
          text(body, 'reason').trim(),
          true,
        );
        logSecurityEvent(
          store,
          account,
          'two_step_removed',
          `by ${desk.fullName}: ${text(body, 'reason').trim()}`,
        );
        return data({
          message:
            'Two-step sign-in is off and every device is signed out. They sign in with the password alone.',
        });
      }
      default:
        throw new HttpError(400, 'invalid_request', 'That is not a support action.');
    }
  });
}

export const deskSignInSupportRoutes: RouteGroup = {
  name: 'Desk sign-in support',
  define(on, store) {
    defineSignInSupport(on, store);
  },
};
