// Phone push alerts: registers the phone with the phone runtime's push plugin and with the service,
// keeps the push state that the settings, the board, the checklist and the desk show, and opens a
// job from a tapped notification. Off the phones the state stays unsupported.
import { ApiError } from '../api/apiError';
import { failureReason } from './errors';
import { loadPhonePlugin, phonePlatform } from './phone';
import type { PushStatus } from './types';

/** How long the push service has to answer a registration. */
export const PUSH_ANSWER_TIMEOUT_MS = 20_000;
const PLUGIN_LOAD_TIMEOUT_MS = 10_000;

export type PermissionAnswer = { receive: string };

export interface PushPlugin {
  checkPermissions(): Promise<PermissionAnswer>;
  requestPermissions(): Promise<PermissionAnswer>;
  register(): Promise<void>;
  addListener(event: 'registration', listener: (token: { value: string }) => void): Promise<unknown>;
  addListener(event: 'registrationError', listener: (failure: { error?: unknown }) => void): Promise<unknown>;
  addListener(
    event: 'pushNotificationActionPerformed',
    listener: (action: { notification?: { data?: { jobId?: unknown } | null } }) => void,
  ): Promise<unknown>;
}

export interface PushApi {
  registerPushToken(platform: string, token: string): Promise<unknown>;
  unregisterPushToken(): Promise<unknown>;
}

export type OpenJob = (jobId: string) => void;
type PushListener = (status: PushStatus) => void;

const ANSWER_TIMEOUT_TEXT =
  "No answer from the phone's notification service. Check the connection and try again.";
const PLUGIN_MISSING_TEXT =
  'The notifications part of the app did not load. Close the app fully and open it again.';

let state: PushStatus | null = null;
let stateMessage: string | null = null;
const listeners = new Set<PushListener>();
let answerTimer: ReturnType<typeof setTimeout> | null = null;
let attachment: Promise<void> | null = null;
let current: { api: PushApi; openJob: OpenJob } | null = null;

function onPhone(): boolean {
  const platform = phonePlatform();
  return platform === 'ios' || platform === 'android';
}

export function pushStatus(): PushStatus {
  return state ?? (onPhone() ? 'off' : 'unsupported');
}

export function pushStatusMessage(): string | null {
  return stateMessage;
}

export function subscribePushStatus(listener: PushListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function clearAnswerTimer(): void {
  if (answerTimer !== null) clearTimeout(answerTimer);
  answerTimer = null;
}

function setPushState(value: PushStatus, message: string | null = null): void {
  if (!onPhone()) return;
  state = value;
  stateMessage = value === 'error' ? message : null;
  if (value !== 'checking') clearAnswerTimer();
  for (const listener of [...listeners]) listener(value);
}

function armAnswerTimer(): void {
  clearAnswerTimer();
  answerTimer = setTimeout(() => {
    answerTimer = null;
    if (pushStatus() === 'checking') setPushState('error', ANSWER_TIMEOUT_TEXT);
  }, PUSH_ANSWER_TIMEOUT_MS);
}

function isIPhone(): boolean {
  return phonePlatform() === 'ios';
}

async function saveToken(token: string): Promise<void> {
  clearAnswerTimer();
  if (!current) return;
  try {
    await current.api.registerPushToken(isIPhone() ? 'ios' : 'android', token);
    setPushState('active');
  } catch (error) {
    const apiError = error instanceof ApiError ? error : null;
    if (apiError?.status === 403) setPushState('error', apiError.detail ?? apiError.message);
    else if (apiError?.code === 'offline')
      setPushState('error', 'No connection. Try again once you have signal.');
    else setPushState('error', `This phone could not be saved for alerts: ${failureReason(error)}`);
  }
}

function registrationFailed(failure: { error?: unknown }): void {
  const reason =
    failure.error === undefined || failure.error === null || failure.error === ''
      ? 'no reason given'
      : String(failure.error);
  setPushState(
    'error',
    `${isIPhone() ? 'Apple' : 'Google'} did not register this phone for notifications: ${reason}`,
  );
}

function notificationTapped(action: { notification?: { data?: { jobId?: unknown } | null } }): void {
  const jobId = action.notification?.data?.jobId;
  if (typeof jobId === 'string' && jobId.length > 0) current?.openJob(jobId);
}

/** Adds the three push listeners once per page; a failed attempt is forgotten so the next one retries. */
function attachPushListeners(plugin: PushPlugin): Promise<void> {
  if (attachment) return attachment;
  const attempt = (async () => {
    await plugin.addListener('registration', ({ value }) => void saveToken(value));
    await plugin.addListener('registrationError', registrationFailed);
    await plugin.addListener('pushNotificationActionPerformed', notificationTapped);
  })();
  attachment = attempt;
  attempt.catch(() => {
    if (attachment === attempt) attachment = null;
  });
  return attempt;
}

async function register(plugin: PushPlugin): Promise<void> {
  armAnswerTimer();
  await plugin.register();
}

export async function loadPushPlugin(): Promise<PushPlugin | null> {
  if (!onPhone()) return null;
  try {
    return await loadPhonePlugin<PushPlugin>('PushNotifications');
  } catch {
    return null;
  }
}

/** At every sign-in: quietly registers again a phone whose permission was granted before. */
export async function resumePushAlerts(
  api: PushApi,
  openJob: OpenJob,
  loadPlugin: () => Promise<PushPlugin | null> = loadPushPlugin,
): Promise<void> {
  const plugin = await loadPlugin().catch(() => null);
  if (!plugin) return;
  current = { api, openJob };
  try {
    await attachPushListeners(plugin);
    const { receive } = await plugin.checkPermissions();
    const answer =
      receive === 'granted' || receive === 'denied' ? receive : (await plugin.requestPermissions()).receive;
    if (answer === 'granted') {
      setPushState('checking');
      await register(plugin);
    } else {
      setPushState(answer === 'denied' ? 'denied' : 'off');
    }
  } catch (error) {
    setPushState('off');
    console.warn('phone alerts could not resume', failureReason(error));
  }
}

function withinTime<T>(promise: Promise<T | null>, ms: number): Promise<T | null> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expiry = new Promise<null>((resolve) => (timer = setTimeout(() => resolve(null), ms)));
  return Promise.race([promise.catch(() => null), expiry]).finally(() => clearTimeout(timer));
}

/** The user's "turn on": asks for permission and registers. */
export async function turnOnPushAlerts(
  api: PushApi,
  openJob: OpenJob,
  loadPlugin: () => Promise<PushPlugin | null> = loadPushPlugin,
): Promise<void> {
  setPushState('checking');
  const plugin = await withinTime(loadPlugin(), PLUGIN_LOAD_TIMEOUT_MS);
  if (!plugin) return setPushState('error', PLUGIN_MISSING_TEXT);
  current = { api, openJob };
  try {
    await attachPushListeners(plugin);
    const { receive } = await plugin.requestPermissions();
    if (receive !== 'granted') return setPushState('denied');
    await register(plugin);
  } catch (error) {
    setPushState('error', `Notifications could not be turned on: ${failureReason(error)}`);
  }
}

/** Forgets this phone at the service; a failure reaches the caller and changes nothing. */
export async function turnOffPushAlerts(api: PushApi): Promise<void> {
  await api.unregisterPushToken();
  setPushState('off');
}
