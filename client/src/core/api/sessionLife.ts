// The session's life on this device: a sign-in's token stored (another account's data forgotten
// first), the services that keep state of the account told before the session ends and when the
// account changes, and the doors that end it (sign-out, sign-out everywhere, account deletion, a 401).
import { ROUTES, type Route, type RouteSpec } from './apiRoutes';
import type { Me, SessionAnswer } from './records/account';
import type { MessageAnswer } from './records/message';
import type { OfflineQueue } from '../stores/offlineQueue';
import type { ResponseCache } from '../stores/responseCache';
import type { TokenStore } from '../stores/tokenStore';

/**
 * A service's part in the end of a session and in a change of account, for state that belongs to
 * the signed-in account but lives outside the stores (live sharing, the alert cursor).
 */
export interface SessionListener {
  /**
   * Runs before any door ends the session (sign-out, sign-out everywhere, account deletion, a
   * 401), while its token is still stored: requests it makes before its first await carry it.
   * The sign-out doors await it before their own request; a 401 only starts it.
   */
  beforeSessionEnds?: () => Promise<unknown>;
  /** Called when another account's sign-in replaces the account data on this device. */
  accountChanged?: () => void;
}

export interface SessionParts {
  tokens: TokenStore;
  cache: ResponseCache;
  queue: OfflineQueue | null;
  clearDevice: (() => void) | null;
  /** One exchange of a route's row (the transport's, through the client). */
  callRoute<A extends unknown[], R>(spec: Route<A, R>, args: readonly unknown[]): Promise<R>;
}

/** What the sign-in answers carry besides the token: the account's e-mail, where it is sent back. */
type SignInAnswer = Partial<SessionAnswer> & { user?: { email?: unknown } };

export class SessionLife {
  /** The e-mail of a sign-in waiting for its two-step code. */
  private pendingSignInEmail: string | null = null;
  private readonly listeners = new Set<SessionListener>();
  /** True while the listeners run before a session ends. */
  private ending = false;

  constructor(private readonly parts: SessionParts) {}

  /** Registers a service's part in sign-outs and account changes; gives the function that removes it. */
  listen(listener: SessionListener): () => void {
    this.listeners.add(listener);
    return () => {
      this.listeners.delete(listener);
    };
  }

  /**
   * Stores the token of a completed sign-in; another account's cached data goes first. `sent` is
   * the body the sign-in went out with, which names the e-mail typed.
   */
  take(answer: unknown, sent: Record<string, unknown> | undefined): void {
    const session = (typeof answer === 'object' && answer !== null ? answer : {}) as SignInAnswer;
    const entered = typeof sent?.email === 'string' ? sent.email : this.pendingSignInEmail;
    if (typeof session.token !== 'string') {
      if (session.mfaRequired && session.challengeToken) this.pendingSignInEmail = entered;
      return;
    }
    const email = typeof session.user?.email === 'string' ? session.user.email : entered;
    this.pendingSignInEmail = null;
    const cachedEmail = this.parts.cache.read<Me>('me')?.value?.user?.email;
    const sameAccount =
      typeof cachedEmail === 'string' &&
      typeof email === 'string' &&
      cachedEmail.toLowerCase() === email.toLowerCase();
    if (!sameAccount) this.forgetAccountData();
    this.parts.tokens.set(session.token);
  }

  /** A 401 refused the stored session: the listeners start, and the token goes at once. */
  refused(): void {
    void this.beforeEnds();
    this.parts.tokens.set(null, 'refused');
  }

  /** Ends the session with the route's request; the token and the device's keys go whatever it answers. */
  async signOutWith(spec: RouteSpec): Promise<void> {
    await this.beforeEnds();
    try {
      await this.parts.callRoute(spec, []);
    } finally {
      this.end();
    }
  }

  /**
   * The account's session ends with the deletion, so what must go out under it goes first; a
   * refused deletion (a wrong password) leaves the user signed in.
   */
  async deleteAccount(password: string): Promise<MessageAnswer> {
    await this.beforeEnds();
    const data = await this.parts.callRoute(ROUTES.deleteAccount, [password]);
    this.end();
    return data;
  }

  /** Removes the cached answers, queued writes and other data of the account that used this device before. */
  private forgetAccountData(): void {
    this.parts.cache.forgetAll();
    void this.parts.queue?.clear();
    for (const listener of [...this.listeners]) {
      try {
        listener.accountChanged?.();
      } catch {
        // One service's failure does not keep the others' data.
      }
    }
  }

  /**
   * Lets every listener finish what must go out under the session before it ends (its failures are
   * ignored). A request made by a listener that meets a 401 of its own does not start this again.
   */
  private async beforeEnds(): Promise<void> {
    if (this.ending) return;
    this.ending = true;
    try {
      await Promise.all(
        [...this.listeners].map((listener) =>
          (async () => listener.beforeSessionEnds?.())().catch(() => undefined),
        ),
      );
    } finally {
      this.ending = false;
    }
  }

  private end(): void {
    this.parts.tokens.set(null);
    // Nothing of the session is stored after the wipe: not a cached answer still waiting, nor the
    // writes a flush under way still holds.
    this.parts.cache.forgetAll();
    void this.parts.queue?.clear();
    this.parts.clearDevice?.();
  }
}
