// The account's own settings: profile and what customers see, two-step sign-in, the devices it is
// signed in on, the people it has blocked, the e-mail confirmation and closing the account.
import { createHash } from 'node:crypto';
import { airportByIdent } from '../state/airports';
import { record, refuseFields, requestBody, text, type FieldErrors, type Untrusted } from '../wire/checks';
import type { ProfileChange } from '../../src/core/api/records/account';
import { data, HttpError, noContent } from '../wire/envelope';
import type { On, RouteGroup } from './router';
import type { Account } from '../state/seed';
import type { Session, Store } from '../state/model';
import {
  newRecoveryCodes,
  refuseCode,
  setupUri,
  startSetup,
  twoStepCodeMatches,
  turnOffTwoStep,
  twoStepRecord,
  twoStepRequired,
} from '../state/twoStep';
import { passwordMatches } from '../state/passwords';
import { totpMatches } from '../state/totp';

export const EMAIL_CONFIRMATION_SENT = 'We sent the link again. It works for a day.';
export const ACCOUNT_CLOSED =
  'Your account is closed. Records of your jobs are kept for tax, accounting and dispute purposes.';
export const OPEN_JOB_BLOCKS_DELETION =
  'You have a job in progress. Finish it or ask dispatch to cancel it, then close the account.';
export const WRONG_PASSWORD = 'That password is not right.';
export const RADIUS_ERROR = 'Enter how far you travel in miles, such as 100mi.';

const PROFILE_FIELDS = ['lastName', 'homeBase', 'experience', 'phone'] as const;
const IN_PROGRESS = new Set(['MATCHED', 'EN_ROUTE', 'IN_PROGRESS']);

/** People blocked in the demo seed, by the e-mail of who blocked them. */
const SEEDED_BLOCKS: Readonly<Record<string, readonly string[]>> = {
  'mia.mechanic@quorvel.test': ['Cole Brandt'],
};

interface DeviceRecord {
  id: string;
  label: string;
  firstSeenAt: string;
  revokedAt: string | null;
}

// Beside the records they belong to, so that a reset, which makes them afresh, forgets these too.
const blocksOf = new WeakMap<Account, { id: string; name: string }[]>();
const devicesSeen = new WeakMap<Session, DeviceRecord>();
const revokedOf = new WeakMap<Account, DeviceRecord[]>();

function blocks(account: Account) {
  let list = blocksOf.get(account);
  if (!list) {
    list = (SEEDED_BLOCKS[account.email] ?? []).map((name, i) => ({ id: `block-${i + 1}`, name }));
    blocksOf.set(account, list);
  }
  return list;
}

/** The session's device; its id is a digest of the token, never the token itself. */
function deviceOf(store: Store, session: Session): DeviceRecord {
  let device = devicesSeen.get(session);
  if (!device) {
    const id = `dev-${createHash('sha256').update(session.token).digest('hex').slice(0, 12)}`;
    device = { id, label: session.deviceLabel, firstSeenAt: store.now().toISOString(), revokedAt: null };
    devicesSeen.set(session, device);
  }
  return device;
}

function hasJobInProgress(store: Store, account: Account): boolean {
  return store.state.jobs.some(
    (j) => IN_PROGRESS.has(j.status) && (j.postedBy === account.id || j.mechanicId === account.id),
  );
}

function sessionsOf(store: Store, account: Account): Session[] {
  return [...store.sessions.values()].filter((s) => s.userId === account.id);
}

function twoStepState(account: Account, recoveryCodes?: string[]) {
  const state = twoStepRecord(account);
  return {
    enabled: account.twoStep,
    required: twoStepRequired(account),
    ...(state.pending && !account.twoStep
      ? { setup: { key: state.pending, uri: setupUri(account, state.pending) } }
      : {}),
    backupCodesRemaining: state.recoveryCodes.length,
    ...(recoveryCodes ? { backupCodes: recoveryCodes } : {}),
  };
}

/** The travel distance as miles: "100", "100mi", "100 mi" or "100 miles". */
function radiusMiles(value: unknown): number | null {
  if (typeof value === 'number' && Number.isInteger(value) && value > 0) return value;
  const found = typeof value === 'string' ? /^(\d{1,4})\s*(?:mi|miles?)?$/i.exec(value.trim()) : null;
  return found ? Number(found[1]) : null;
}

function updateProfile(account: Account, body: Untrusted<ProfileChange>): void {
  if ('shows' in body) {
    const shows = record(body.shows);
    if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics have a public profile.');
    for (const [key, value] of Object.entries(shows)) {
      if (!(PROFILE_FIELDS as readonly string[]).includes(key) || typeof value !== 'boolean')
        throw new HttpError(400, 'invalid_request', 'That is not something the profile can show.');
    }
    Object.assign(account.mechanic.shows, shows);
    return;
  }
  // The work page changes the travel distance alone.
  if (!('fullName' in body) && 'serviceRadius' in body) {
    if (!account.mechanic) throw new HttpError(403, 'forbidden', 'Only mechanics have a travel distance.');
    const miles = radiusMiles(body.serviceRadius);
    if (miles === null) refuseFields({ serviceRadius: RADIUS_ERROR });
    account.mechanic.serviceRadius = miles!;
    return;
  }
  const errors: FieldErrors = {};
  const fullName = text(body, 'fullName');
  if (!fullName) errors.fullName = 'Enter your first and last name.';
  const mechanic = account.mechanic;
  let airport = null;
  let miles = null;
  if (mechanic) {
    airport = airportByIdent(text(body, 'homeBaseAirport').toUpperCase());
    if (!airport) errors.homeBaseAirport = 'Choose a known airport.';
    miles = radiusMiles(body.serviceRadius);
    if (miles === null) errors.serviceRadius = RADIUS_ERROR;
  }
  refuseFields(errors);
  account.fullName = fullName;
  if (mechanic && airport && miles !== null) {
    mechanic.homeBaseAirport = airport.ident;
    mechanic.homeBasePoint = { latitude: airport.latitude, longitude: airport.longitude };
    mechanic.serviceRadius = miles;
  }
}

/** Two-step sign-in: its state, and starting, confirming, renewing the codes and turning it off. */
function defineTwoStep(on: On, store: Store): void {
  on('GET', '/me/two-step', (ctx) => data(twoStepState(ctx.caller().account)));

  on('POST', '/me/two-step', (ctx) => {
    const { account } = ctx.caller();
    const body = record(ctx.body);
    const code = text(body, 'code');
    const state = twoStepRecord(account);
    const now = store.now().getTime();
    const needCode = () => {
      if (!code || !twoStepCodeMatches(account, code, now)) refuseCode();
    };
    switch (body.action) {
      case 'start':
        if (account.twoStep) throw new HttpError(409, 'conflict', 'Two-step sign-in is already on.');
        startSetup(account);
        return data(twoStepState(account));
      case 'cancel':
        state.pending = null;
        return data(twoStepState(account));
      case 'confirm': {
        if (account.twoStep || !state.pending)
          throw new HttpError(409, 'conflict', 'Start setting up two-step sign-in first.');
        if (!code || !totpMatches(state.pending, code, now)) refuseCode();
        state.secret = state.pending;
        state.pending = null;
        state.recoveryCodes = newRecoveryCodes();
        account.twoStep = true;
        return data(twoStepState(account, [...state.recoveryCodes]));
      }
      case 'regenerate':
        if (!account.twoStep) throw new HttpError(409, 'conflict', 'Two-step sign-in is off.');
        needCode();
        state.recoveryCodes = newRecoveryCodes();
        return data(twoStepState(account, [...state.recoveryCodes]));
      case 'disable':
        if (!account.twoStep) throw new HttpError(409, 'conflict', 'Two-step sign-in is already off.');
        if (twoStepRequired(account))
          throw new HttpError(403, 'forbidden', 'Dispatch accounts must keep two-step sign-in on.');
        needCode();
        turnOffTwoStep(account);
        return data(twoStepState(account));
      default:
        throw new HttpError(400, 'invalid_request', 'That is not a two-step action.');
    }
  });
}

/** The devices signed in to the account, and signing one of them out. */
function defineDevices(on: On, store: Store): void {
  on('GET', '/me/devices', (ctx) => {
    const { account, session } = ctx.caller();
    const now = store.now().toISOString();
    const live = sessionsOf(store, account).map((s) => {
      const device = deviceOf(store, s);
      return {
        id: device.id,
        label: device.label,
        current: s === session,
        lastSeenAt: s === session ? now : device.firstSeenAt,
        revokedAt: null,
      };
    });
    const revoked = (revokedOf.get(account) ?? []).map((d) => ({
      id: d.id,
      label: d.label,
      current: false,
      lastSeenAt: d.firstSeenAt,
      revokedAt: d.revokedAt,
    }));
    return data({ devices: [...live, ...revoked] });
  });

  on('DELETE', '/me/devices/:id', (ctx) => {
    const { account, session } = ctx.caller();
    const target = sessionsOf(store, account).find((s) => deviceOf(store, s).id === ctx.params.id);
    if (!target) throw new HttpError(404, 'not_found', 'That device is not signed in.');
    if (target === session) throw new HttpError(409, 'conflict', 'Use Sign out to sign this device out.');
    const device = deviceOf(store, target);
    device.revokedAt = store.now().toISOString();
    revokedOf.set(account, [...(revokedOf.get(account) ?? []), device]);
    store.sessions.delete(target.token);
    return noContent;
  });
}

/** The people the account has blocked, the address's confirmation, and closing the account. */
function defineBlocksAndClosing(on: On, store: Store): void {
  on('GET', '/me/blocks', (ctx) => data({ blocks: blocks(ctx.caller().account) }));

  on('DELETE', '/me/blocks/:id', (ctx) => {
    const list = blocks(ctx.caller().account);
    const at = list.findIndex((b) => b.id === ctx.params.id);
    if (at < 0) throw new HttpError(404, 'not_found', 'That block has already been lifted.');
    list.splice(at, 1);
    return noContent;
  });

  on('POST', '/me/email-confirmation', (ctx) => {
    ctx.caller();
    return data({ message: EMAIL_CONFIRMATION_SENT });
  });

  on('GET', '/me/deletion', (ctx) => {
    const { account } = ctx.caller();
    return data(
      hasJobInProgress(store, account)
        ? { allowed: false, reason: OPEN_JOB_BLOCKS_DELETION }
        : { allowed: true },
    );
  });

  on('POST', '/me/deletion', (ctx) => {
    const { account } = ctx.caller();
    const body = record(ctx.body);
    if (!passwordMatches(account.passwordHash, body.password))
      throw new HttpError(403, 'forbidden', WRONG_PASSWORD, { password: WRONG_PASSWORD });
    if (hasJobInProgress(store, account)) throw new HttpError(409, 'conflict', OPEN_JOB_BLOCKS_DELETION);
    for (const s of sessionsOf(store, account)) store.sessions.delete(s.token);
    store.state.accounts = store.state.accounts.filter((a) => a !== account);
    return data({ message: ACCOUNT_CLOSED });
  });
}

export const settingsRoutes: RouteGroup = {
  name: 'Account settings',
  define(on, store) {
    on('PATCH', '/me', (ctx) => {
      updateProfile(ctx.caller().account, requestBody<ProfileChange>(ctx.body));
      return noContent;
    });

    defineTwoStep(on, store);
    defineDevices(on, store);
    defineBlocksAndClosing(on, store);
  },
};
