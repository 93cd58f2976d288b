// Sign-in and account: sessions (with the two-step code and the sign-in rate limit), sign-out and
// the account itself.
import { randomUUID } from 'node:crypto';
import { applicationErrors, passwordResetErrors, signUpErrors } from '../state/accountForms';
import { record, refuseFields, requestBody, requireText, text } from '../wire/checks';
import type { MechanicApplicationRequest } from '../../src/core/api/records/account';
import { data, HttpError, noContent } from '../wire/envelope';
import type { RouteGroup } from './router';
import type { Store } from '../state/model';
import { logSecurityEvent, signOutEverywhere } from '../state/accountSupport';
import { mechanicAccount, operatorAccount } from '../state/newAccounts';
import { passwordMatches } from '../state/passwords';
import { twoStepCodeMatches } from '../state/twoStep';
import { meOf, sessionAnswer } from '../state/views';

/** Failed sign-ins for one e-mail within the window, after which sign-in answers 429. */
const SIGN_IN_ATTEMPTS = 5;
const SIGN_IN_WINDOW_MS = 60_000;

/** The sign-in counter of one e-mail: failures within the window, and the seconds until it opens. */
export function signInLockout(store: Store, email: string) {
  const now = store.now().getTime();
  const recent = (store.failedSignIns.get(email.trim().toLowerCase()) ?? []).filter(
    (at) => now - at < SIGN_IN_WINDOW_MS,
  );
  const locked = recent.length >= SIGN_IN_ATTEMPTS;
  const opensAt = locked ? recent[recent.length - SIGN_IN_ATTEMPTS]! + SIGN_IN_WINDOW_MS : now;
  return { recent, attempts: recent.length, retryAfterSeconds: Math.ceil((opensAt - now) / 1000) };
}

/** The answer to every well-formed reset request, so that it never tells whether an account exists. */
export const PASSWORD_RESET_SENT =
  'If an account uses that email, a link to set a new password is on its way. It works for an hour.';

export const accountRoutes: RouteGroup = {
  name: 'Sign-in and account',
  define(on, store) {
    on('POST', '/auth/session', (ctx) => {
      const body = record(ctx.body);
      requireText(body, 'email', 'password', 'deviceLabel');
      const email = String(body.email).trim().toLowerCase();
      const { recent, retryAfterSeconds } = signInLockout(store, email);
      const account = store.accountByEmail(body.email);
      if (retryAfterSeconds > 0) {
        if (account) logSecurityEvent(store, account, 'sign_in_refused', 'too many attempts');
        throw new HttpError(429, 'rate_limited', 'Too many sign-in attempts. Wait a minute and try again.');
      }
      if (!account || !passwordMatches(account.passwordHash, body.password)) {
        store.failedSignIns.set(email, [...recent, store.now().getTime()]);
        if (account) logSecurityEvent(store, account, 'sign_in_failed', 'wrong password');
        throw new HttpError(401, 'invalid_credentials', "That email and password don't match.");
      }
      logSecurityEvent(store, account, 'sign_in', account.twoStep ? 'password; code asked' : 'password');
      if (account.twoStep) {
        const challengeToken = `ch-${randomUUID()}`;
        store.challenges.set(challengeToken, { userId: account.id });
        return data({ mfaRequired: true, challengeToken });
      }
      return data(sessionAnswer(store, account, String(body.deviceLabel)));
    });

    on('POST', '/auth/session/mfa', (ctx) => {
      const body = record(ctx.body);
      requireText(body, 'challengeToken', 'code', 'deviceLabel');
      const challenge = store.challenges.get(String(body.challengeToken));
      const account = challenge && store.accountById(challenge.userId);
      if (!account) throw new HttpError(401, 'invalid_credentials', 'That sign-in has expired. Start again.');
      if (!twoStepCodeMatches(account, String(body.code), store.now().getTime())) {
        throw new HttpError(400, 'invalid_request', "That code didn't match.", {
          code: "That code didn't match.",
        });
      }
      store.challenges.delete(String(body.challengeToken));
      return data(sessionAnswer(store, account, String(body.deviceLabel)));
    });

    on('POST', '/auth/signup', (ctx) => {
      const body = record(ctx.body);
      refuseFields(signUpErrors(store, body));
      const account = operatorAccount(body);
      store.state.accounts.push(account);
      return data(sessionAnswer(store, account, text(body, 'deviceLabel')), {}, 201);
    });

    on('POST', '/auth/signup/mechanic', (ctx) => {
      const body = requestBody<MechanicApplicationRequest>(ctx.body);
      refuseFields(applicationErrors(store, body));
      const account = mechanicAccount(body, store.now());
      store.state.accounts.push(account);
      return data(sessionAnswer(store, account, text(body, 'deviceLabel')), {}, 201);
    });

    on('POST', '/auth/password-reset', (ctx) => {
      const body = record(ctx.body);
      refuseFields(passwordResetErrors(body));
      const account = store.accountByEmail(body.email);
      if (account)
        store.passwordResets.push({
          accountId: account.id,
          email: account.email,
          at: store.now().toISOString(),
        });
      return data({ message: PASSWORD_RESET_SENT });
    });

    on('DELETE', '/auth/session', (ctx) => {
      store.sessions.delete(ctx.caller().session.token);
      return noContent;
    });

    on('DELETE', '/me/devices', (ctx) => {
      signOutEverywhere(store, ctx.caller().account);
      return noContent;
    });

    on('GET', '/me', (ctx) => data(meOf(ctx.caller().account)));

    on('POST', '/me/tutorial', (ctx) => {
      ctx.caller().account.tutorialSeen = true;
      return noContent;
    });
  },
};
