import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiError } from '../api/apiError';
import type { Platform } from '../device/platform';
import type { PushPlugin } from './pushAlerts';
import type { PushStatus } from './types';

const phone = vi.hoisted(() => ({ platform: 'ios' as Platform }));

vi.mock('./phone', () => ({
  phonePlatform: () => phone.platform,
  loadPhonePlugin: async () => null,
}));

type Listener = (event: never) => void;

function fakePush(permission = 'granted', asked = 'granted') {
  const listeners = new Map<string, Listener>();
  const plugin = {
    checkPermissions: vi.fn(async () => ({ receive: permission })),
    requestPermissions: vi.fn(async () => ({ receive: asked })),
    register: vi.fn(async () => {}),
    addListener: vi.fn(async (event: string, listener: Listener) => {
      listeners.set(event, listener);
    }),
  };
  const fire = (event: string, payload: unknown) => (listeners.get(event) as (p: unknown) => void)(payload);
  return { plugin: plugin as unknown as PushPlugin & typeof plugin, fire };
}

function api() {
  return {
    registerPushToken: vi.fn(async () => undefined),
    unregisterPushToken: vi.fn(async () => undefined),
  };
}

let push: typeof import('./pushAlerts');

const resume = (plugin: PushPlugin | null, openJob: (id: string) => void = () => {}, client = api()) =>
  push.resumePushAlerts(client, openJob, async () => plugin);
const turnOn = (plugin: PushPlugin | null, client = api()) =>
  push.turnOnPushAlerts(
    client,
    () => {},
    async () => plugin,
  );
let ApiErrorOf: typeof ApiError;
let seen: PushStatus[];

beforeEach(async () => {
  vi.useFakeTimers();
  vi.resetModules();
  phone.platform = 'ios';
  push = await import('./pushAlerts');
  ApiErrorOf = (await import('../api/apiError')).ApiError;
  seen = [];
  push.subscribePushStatus((status) => seen.push(status));
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('push state', () => {
  it('starts off on a phone and stays unsupported elsewhere', async () => {
    expect(push.pushStatus()).toBe('off');
    phone.platform = 'windows';
    expect(push.pushStatus()).toBe('unsupported');
    await turnOn(fakePush().plugin);
    expect(push.pushStatus()).toBe('unsupported');
    expect(await push.loadPushPlugin()).toBeNull();
  });

  it('signs a phone with permission in: checking, then active once the service has the token', async () => {
    const { plugin, fire } = fakePush();
    const client = api();
    await resume(plugin, () => {}, client);
    expect(push.pushStatus()).toBe('checking');
    expect(plugin.register).toHaveBeenCalled();
    fire('registration', { value: 'apns-token' });
    await vi.advanceTimersByTimeAsync(0);
    expect(client.registerPushToken).toHaveBeenCalledWith('ios', 'apns-token');
    expect(seen).toEqual(['checking', 'active']);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(push.pushStatus()).toBe('active');
  });

  it('turns a silent push service into an error after 20 seconds', async () => {
    await resume(fakePush().plugin);
    await vi.advanceTimersByTimeAsync(19_999);
    expect(push.pushStatus()).toBe('checking');
    await vi.advanceTimersByTimeAsync(1);
    expect(push.pushStatus()).toBe('error');
    expect(push.pushStatusMessage()).toBe(
      "No answer from the phone's notification service. Check the connection and try again.",
    );
  });

  it.each([
    ['denied before', 'denied', 'granted', 'denied', false],
    ['asked and granted', 'prompt', 'granted', 'checking', true],
    ['asked and denied', 'prompt', 'denied', 'denied', false],
    ['asked and dismissed', 'prompt', 'prompt', 'off', false],
  ])('resumes a phone whose permission was %s', async (_name, permission, asked, status, registered) => {
    const { plugin } = fakePush(permission, asked);
    await resume(plugin);
    expect(push.pushStatus()).toBe(status);
    expect(plugin.register).toHaveBeenCalledTimes(registered ? 1 : 0);
  });

  it('sets off and warns when resuming fails, and does nothing without a plugin', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await resume(null);
    expect(seen).toEqual([]);
    const { plugin } = fakePush();
    plugin.checkPermissions.mockRejectedValue(new Error('runtime gone'));
    await resume(plugin);
    expect(push.pushStatus()).toBe('off');
    expect(warn).toHaveBeenCalledWith('phone alerts could not resume', 'runtime gone');
  });

  it.each<[string, () => unknown, string]>([
    [
      'a refusal',
      () => new ApiErrorOf('forbidden', 'Push alerts are for mechanics.', 403),
      'Push alerts are for mechanics.',
    ],
    [
      'no connection',
      () => new ApiErrorOf('offline', null, 0),
      'No connection. Try again once you have signal.',
    ],
    [
      'a service failure',
      () => new Error('Bad gateway'),
      'This phone could not be saved for alerts: Bad gateway',
    ],
    ['a bare failure', () => undefined, 'This phone could not be saved for alerts: no reason given'],
  ])('reports %s while saving the token', async (_name, failure, message) => {
    const { plugin, fire } = fakePush();
    const client = api();
    client.registerPushToken.mockImplementation(() => Promise.reject(failure()));
    await turnOn(plugin, client);
    fire('registration', { value: 'tok' });
    await vi.advanceTimersByTimeAsync(0);
    expect(push.pushStatus()).toBe('error');
    expect(push.pushStatusMessage()).toBe(message);
  });

  it.each<[Platform, unknown, string]>([
    ['ios', 'APNs unreachable', 'Apple did not register this phone for notifications: APNs unreachable'],
    ['android', undefined, 'Google did not register this phone for notifications: no reason given'],
  ])('on %s reports a failed registration', async (platform, error, message) => {
    phone.platform = platform;
    const { plugin, fire } = fakePush();
    const client = api();
    await turnOn(plugin, client);
    fire('registrationError', { error });
    expect(push.pushStatusMessage()).toBe(message);
    fire('registration', { value: 'fcm' });
    await vi.advanceTimersByTimeAsync(0);
    expect(client.registerPushToken).toHaveBeenCalledWith(platform, 'fcm');
  });

  it('opens the job of a tapped notification', async () => {
    const { plugin, fire } = fakePush();
    const openJob = vi.fn();
    await resume(plugin, openJob);
    fire('pushNotificationActionPerformed', { notification: { data: {} } });
    fire('pushNotificationActionPerformed', { notification: { data: { jobId: 'job-7' } } });
    expect(openJob).toHaveBeenCalledTimes(1);
    expect(openJob).toHaveBeenCalledWith('job-7');
  });

  it('attaches the listeners once, and again only after a failed attempt', async () => {
    const { plugin } = fakePush();
    plugin.addListener.mockRejectedValueOnce(new Error('bridge busy'));
    await turnOn(plugin);
    expect(push.pushStatusMessage()).toBe('Notifications could not be turned on: bridge busy');
    await turnOn(plugin);
    await resume(plugin);
    expect(plugin.addListener).toHaveBeenCalledTimes(4);
  });

  it('reports a plugin that does not load within 10 seconds', async () => {
    const turnedOn = push.turnOnPushAlerts(
      api(),
      () => {},
      () => new Promise<never>(() => {}),
    );
    expect(push.pushStatus()).toBe('checking');
    await vi.advanceTimersByTimeAsync(10_000);
    await turnedOn;
    expect(push.pushStatusMessage()).toBe(
      'The notifications part of the app did not load. Close the app fully and open it again.',
    );
  });

  it('sets denied when the user refuses, and error when registering fails', async () => {
    await push.turnOnPushAlerts(
      api(),
      () => {},
      async () => fakePush('prompt', 'denied').plugin,
    );
    expect(push.pushStatus()).toBe('denied');
    const { plugin } = fakePush();
    plugin.register.mockRejectedValue('no entitlement');
    await turnOn(plugin);
    expect(push.pushStatusMessage()).toBe('Notifications could not be turned on: no entitlement');
  });

  it('turns off only once the service forgot the phone', async () => {
    const { plugin, fire } = fakePush();
    const client = api();
    await turnOn(plugin, client);
    fire('registration', { value: 'tok' });
    await vi.advanceTimersByTimeAsync(0);
    client.unregisterPushToken.mockRejectedValueOnce(new Error('offline'));
    await expect(push.turnOffPushAlerts(client)).rejects.toThrow('offline');
    expect(push.pushStatus()).toBe('active');
    await push.turnOffPushAlerts(client);
    expect(push.pushStatus()).toBe('off');
  });
});
