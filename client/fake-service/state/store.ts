// The service's state, in memory: the seeded records, open sessions and two-step challenges,
// failed sign-ins, answered writes by idempotency key and the release on offer. Routes read and
// change it through its type (`Store`, model.ts); reset() puts it back to the seed.
import { randomUUID } from 'node:crypto';
import type { IncomingMessage } from 'node:http';
import { HttpError, type Answer } from '../wire/envelope';
import { accountSupportSeed } from './accountSupport';
import { deskCasesSeed } from './deskCases';
import { deskAdminSeed, type DeskAdminState } from './deskAdminState';
import { deskSeed, rosterAccounts, type DeskState } from './deskState';
import type {
  AccountSupport,
  CardHoldRecord,
  DeskCases,
  HelpQuestion,
  JobDeal,
  JobMoney,
  JobSide,
  PhotoFile,
  ProviderStep,
  ReleaseRecord,
  SeedName,
  Session,
  Store,
} from './model';
import { demoSeed, emptySeed, type Account, type SeedState } from './seed';

/**
 * Where each account is in the list, by id, counted from the list itself: a place is trusted only
 * while the account found there has the id asked for, and counted again when it has not or when
 * the list changed length.
 */
const places = new WeakMap<Account[], { length: number; byId: Map<string, number> }>();

function accountPlaces(accounts: Account[], recount = false): Map<string, number> {
  const known = places.get(accounts);
  if (known && !recount && known.length === accounts.length) return known.byId;
  const byId = new Map<string, number>();
  // The first of the list with an id, as a search from the start finds it.
  accounts.forEach((account, i) => {
    if (!byId.has(account.id)) byId.set(account.id, i);
  });
  places.set(accounts, { length: accounts.length, byId });
  return byId;
}

export class MemoryStore implements Store {
  state: SeedState;
  /** The dispatch desk's records beside the accounts and jobs. */
  desk: DeskState;
  /** The desk's casework: reports' outcomes, questions, levels (deskCases.ts). */
  cases: DeskCases;
  /** What account support reads and changes (accountSupport.ts). */
  support: AccountSupport;
  /** The desk's records about the service itself: audit, pricing, invites, figures, configuration. */
  deskAdmin: DeskAdminState;
  readonly sessions = new Map<string, Session>();
  /** Two-step sign-ins waiting for their code, by challenge token. */
  readonly challenges = new Map<string, { userId: string }>();
  /** Times of failed sign-ins by e-mail, for the sign-in rate limit. */
  readonly failedSignIns = new Map<string, number[]>();
  /** Answers of writes that carried an idempotency key, by caller, method, path and key. */
  readonly replays = new Map<string, Answer>();
  release: ReleaseRecord | null = null;
  /** What is kept about each job beside its record, by job id (see jobSideRecords.ts). */
  readonly jobSides = new Map<string, JobSide>();
  /** Money, parts, reviews and completion summaries of each job, by job id (see jobMoney.ts). */
  readonly jobMoney = new Map<string, JobMoney>();
  /** Answers, the agreed quote, price changes and ratings of each job, by job id (see jobDeals.ts). */
  readonly jobDeals = new Map<string, JobDeal>();
  /** Steps handed to the payment provider's pages, by their page's token (see providerSteps.ts). */
  readonly providerSteps = new Map<string, ProviderStep>();
  /** Holds on the operator's card that new jobs wait on, by job id (see providerSteps.ts). */
  readonly cardHolds = new Map<string, CardHoldRecord>();
  /** Password-reset links asked for, as the mail the service would send; none for an unknown e-mail. */
  readonly passwordResets: { accountId: string; email: string; at: string }[] = [];
  /** Questions sent from the help page, as the service's staff would read them. */
  readonly helpQuestions: HelpQuestion[] = [];
  /** The bytes of the photos, by the key their records name (`PhotoRecord.file`). */
  readonly photoFiles = new Map<string, PhotoFile>();

  constructor(
    private readonly seedName: SeedName,
    /** The service's clock. */
    readonly now: () => Date,
  ) {
    this.state = this.seed();
    this.deskAdmin = deskAdminSeed(now(), seedName === 'empty');
    this.desk = deskSeed(this.state, now());
    this.cases = deskCasesSeed(this);
    this.support = accountSupportSeed(this);
  }

  reset(): void {
    this.state = this.seed();
    this.deskAdmin = deskAdminSeed(this.now(), this.seedName === 'empty');
    this.desk = deskSeed(this.state, this.now());
    this.sessions.clear();
    this.challenges.clear();
    this.failedSignIns.clear();
    this.replays.clear();
    this.release = null;
    this.passwordResets.length = 0;
    this.helpQuestions.length = 0;
    this.jobSides.clear();
    this.cases = deskCasesSeed(this);
    this.support = accountSupportSeed(this);
    this.jobMoney.clear();
    this.jobDeals.clear();
    this.providerSteps.clear();
    this.cardHolds.clear();
    this.photoFiles.clear();
  }

  accountByEmail(email: unknown): Account | undefined {
    if (typeof email !== 'string') return undefined;
    return this.state.accounts.find((a) => a.email.toLowerCase() === email.trim().toLowerCase());
  }

  accountById(id: string): Account | undefined {
    const accounts = this.state.accounts;
    const at = accountPlaces(accounts).get(id);
    if (at !== undefined && accounts[at]?.id === id) return accounts[at];
    // An account added or moved since the places were counted: count them again, once.
    const recounted = accountPlaces(accounts, true).get(id);
    return recounted === undefined ? undefined : accounts[recounted];
  }

  /** Opens a session for the account; gives its bearer token. */
  openSession(account: Account, deviceLabel: string): string {
    const token = `fake-${randomUUID()}`;
    this.sessions.set(token, { token, userId: account.id, deviceLabel });
    return token;
  }

  /** The session and account of the request's bearer token; 401 without a live one. */
  caller(headers: IncomingMessage['headers']): { session: Session; account: Account } {
    const header = headers.authorization ?? '';
    const token = header.startsWith('Bearer ') ? header.slice(7) : '';
    const session = this.sessions.get(token);
    const account = session && this.accountById(session.userId);
    if (!session || !account)
      throw new HttpError(401, 'unauthorized', 'Your session has ended. Sign in again.');
    return { session, account };
  }

  private seed(): SeedState {
    if (this.seedName === 'empty') return emptySeed();
    const state = demoSeed(this.now());
    state.accounts.push(...rosterAccounts());
    return state;
  }
}
