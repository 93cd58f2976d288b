import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isLocationAllowed, oneGoodFix, openAppSettings, watchDevicePosition } from './devicePosition';
import { FakePageGeolocation, FakePhoneGeolocation, rawPosition } from '../../../test/fakeGeolocation';
import { pageLocation } from '../device/pageLocation';
import type { PositionFix } from './position';

const flush = async () => {
  for (let i = 0; i < 5; i++) await Promise.resolve();
};

describe('watching in the page', () => {
  let page: FakePageGeolocation;
  let uninstall: () => void;
  beforeEach(() => {
    page = new FakePageGeolocation();
    uninstall = page.install();
  });
  afterEach(() => uninstall());

  it('resolves on the first position, hands every position on and survives a throwing caller', async () => {
    const fixes: PositionFix[] = [];
    const pending = watchDevicePosition((fix) => {
      fixes.push(fix);
      throw new Error('caller trouble');
    });
    expect(page.live[0].options).toEqual({ enableHighAccuracy: true, timeout: 30_000, maximumAge: 15_000 });
    page.emit(rawPosition(1, 2, 12.4, 5000));
    const result = await pending;
    expect(result.ok).toBe(true);
    page.fail(3); // trouble after the first position is ignored
    page.emit(rawPosition(3, 4, null, 6000));
    expect(fixes).toEqual([
      { latitude: 1, longitude: 2, accuracyM: 12, at: new Date(5000).toISOString() },
      { latitude: 3, longitude: 4, accuracyM: null, at: new Date(6000).toISOString() },
    ]);
    if (result.ok) result.watch.stop();
    expect(page.live).toHaveLength(0);
    page.emit(rawPosition(5, 6));
    expect(fixes).toHaveLength(2);
  });

  it.each([
    [1, 'Location was not allowed on this device.'],
    [2, 'This device could not find its location.'],
    [3, 'This device could not find its location.'],
  ] as const)(
    'an error (code %d) before any position fails with its reason and clears the watch',
    async (code, reason) => {
      const pending = watchDevicePosition(() => undefined);
      page.fail(code);
      expect(await pending).toEqual({ ok: false, reason });
      expect(page.live).toHaveLength(0);
    },
  );

  it('a page without geolocation cannot share', async () => {
    uninstall();
    Object.defineProperty(navigator, 'geolocation', { value: undefined, configurable: true });
    expect(await watchDevicePosition(() => undefined)).toEqual({
      ok: false,
      reason: 'This device cannot share its location.',
    });
  });
});

describe('watching on a phone', () => {
  let phone: FakePhoneGeolocation;
  let installed: ReturnType<FakePhoneGeolocation['install']>;
  beforeEach(() => {
    vi.useFakeTimers();
    phone = new FakePhoneGeolocation();
    installed = phone.install();
  });
  afterEach(() => {
    installed.restore();
    vi.useRealTimers();
  });

  it.each([
    [
      'denied',
      false,
      "Location is off for Quorvel, so the operator can't see you coming. Turn it on: Settings, Quorvel, Location, While Using the App.",
    ],
    [
      'prompt',
      false,
      "Location is off for Quorvel, so the operator can't see you coming. Turn it on: Settings, Quorvel, Location, While Using the App.",
    ],
    [
      'granted',
      true,
      'This phone could not find its location. Check that Location Services is on in Settings, Privacy.',
    ],
  ])('permission %s (request fails: %s) gives the phone reason', async (permission, fails, reason) => {
    phone.permission = permission;
    phone.permissionFails = fails;
    expect(await watchDevicePosition(() => undefined)).toEqual({ ok: false, reason });
    expect(phone.starts).toBe(0);
  });

  it('passes a plugin that cannot load on to the caller', async () => {
    installed.restore();
    installed = phone.install({ pluginLoads: false });
    await expect(watchDevicePosition(() => undefined)).rejects.toThrow('Geolocation did not load');
  });

  it('restarts 3 s after each error, only once per error burst, until stopped', async () => {
    const fixes: PositionFix[] = [];
    const result = await watchDevicePosition((fix) => fixes.push(fix));
    expect(result.ok).toBe(true);
    expect(phone.live[0].options).toEqual({ enableHighAccuracy: true, timeout: 60_000, maximumAge: 15_000 });
    phone.emit(rawPosition(1, 1, 5));
    phone.fail();
    phone.fail(); // already cleared: no second restart
    expect(phone.live).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(2_999);
    expect(phone.starts).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(phone.starts).toBe(2);
    expect(phone.live).toHaveLength(1);
    phone.emit(rawPosition(2, 2, 5));
    expect(fixes.map((f) => f.latitude)).toEqual([1, 2]);

    phone.fail();
    if (result.ok) result.watch.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(phone.starts).toBe(2); // the pending restart was cancelled
    expect(phone.live).toHaveLength(0);
  });

  it('retries a watch that fails to start and resolves once the first start was attempted', async () => {
    phone.startFails = 1;
    const result = await watchDevicePosition(() => undefined);
    expect(result.ok).toBe(true);
    expect(phone.live).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(3_000);
    expect(phone.live).toHaveLength(1);
  });

  it('opens the app settings only on a phone', () => {
    openAppSettings();
    expect(installed.assign.mock.calls).toEqual([['app-settings:']]);
    installed.restore();
    const assign = vi.spyOn(pageLocation, 'assign').mockImplementation(() => undefined);
    openAppSettings();
    expect(assign).not.toHaveBeenCalled();
    installed = phone.install();
  });
});

describe('isLocationAllowed', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['granted', true],
    ['denied', false],
    ['prompt', false],
  ])('on a phone with %s reads %s', async (permission, allowed) => {
    const phone = new FakePhoneGeolocation();
    phone.permission = permission;
    const { restore } = phone.install();
    expect(await isLocationAllowed()).toBe(allowed);
    restore();
  });

  it('in the page asks the permission query and never fails', async () => {
    const page = new FakePageGeolocation();
    const uninstall = page.install();
    const query = vi.fn().mockResolvedValue({ state: 'granted' });
    Object.defineProperty(navigator, 'permissions', { value: { query }, configurable: true });
    expect(await isLocationAllowed()).toBe(true);
    expect(query).toHaveBeenCalledWith({ name: 'geolocation' });
    query.mockRejectedValue(new Error('nope'));
    expect(await isLocationAllowed()).toBe(false);
    Object.defineProperty(navigator, 'permissions', { value: undefined, configurable: true });
    expect(await isLocationAllowed()).toBe(false);
    uninstall();
  });
});

describe('oneGoodFix', () => {
  let page: FakePageGeolocation;
  let uninstall: () => void;
  beforeEach(() => {
    vi.useFakeTimers();
    page = new FakePageGeolocation();
    uninstall = page.install();
  });
  afterEach(() => {
    uninstall();
    vi.useRealTimers();
  });

  it('ends at once on a fix of 100.4 m and stops the watch', async () => {
    const pending = oneGoodFix();
    page.emit(rawPosition(1, 1, 100.4));
    const result = await pending;
    expect(result).toMatchObject({ ok: true, fix: { accuracyM: 100 } });
    await flush();
    expect(page.live).toHaveLength(0);
  });

  it('keeps the most accurate fix for 15 s when none is good enough', async () => {
    const pending = oneGoodFix();
    page.emit(rawPosition(1, 1, null)); // the first fix is best even without accuracy
    await flush();
    page.emit(rawPosition(2, 2, 100.6)); // any accuracy beats none
    page.emit(rawPosition(3, 3, 500));
    page.emit(rawPosition(4, 4, null));
    let settled = false;
    void pending.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(14_999);
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await pending).toMatchObject({ ok: true, fix: { latitude: 2, accuracyM: 101 } });
    expect(page.live).toHaveLength(0);
  });

  it('gives up after 15 s without any fix in the words of a device, and passes a failed start on', async () => {
    const pending = oneGoodFix();
    await vi.advanceTimersByTimeAsync(15_000);
    expect(await pending).toEqual({ ok: false, reason: 'This device could not find its location.' });
    // The page's watch has not started yet; it is stopped as soon as it does.
    page.emit(rawPosition(1, 1, 5));
    await flush();
    expect(page.live).toHaveLength(0);

    const refused = oneGoodFix();
    page.fail(1);
    expect(await refused).toEqual({ ok: false, reason: 'Location was not allowed on this device.' });
  });

  it('stops a phone watch that only finishes starting after the end', async () => {
    const phone = new FakePhoneGeolocation();
    let release: () => void = () => undefined;
    const gate = new Promise<void>((r) => (release = r));
    const start = phone.watchPosition.bind(phone);
    phone.watchPosition = async (options, callback) => {
      await gate;
      return start(options, callback);
    };
    const { restore } = phone.install();
    const pending = oneGoodFix();
    await vi.advanceTimersByTimeAsync(15_000);
    expect(await pending).toEqual({
      ok: false,
      reason: "Your phone couldn't find its location. Step outside and try again.",
    });
    release();
    await flush();
    await flush();
    expect(phone.starts).toBe(1);
    expect(phone.live).toHaveLength(0);
    restore();
  });
});
