// The device's position: whether it may be used, a continuous watch that survives the phone's
// hiccups, and one good fix for one-off needs. On a phone it goes through the phone runtime's
// geolocation plugin; in the desktop shell and in browsers through the page's geolocation.
import { phoneRuntime } from '../../native/phoneRuntime';
import { pageLocation } from '../device/pageLocation';
import { isPhone } from '../device/platform';
import { toPositionFix, type PositionFix, type RawPosition } from './position';

export const LOCATION_OFF_TEXT =
  "Location is off for Quorvel, so the operator can't see you coming. Turn it on: Settings, Quorvel, Location, While Using the App.";
export const PHONE_PERMISSION_FAILED_TEXT =
  'This phone could not find its location. Check that Location Services is on in Settings, Privacy.';
export const NO_GEOLOCATION_TEXT = 'This device cannot share its location.';
export const LOCATION_REFUSED_TEXT = 'Location was not allowed on this device.';
export const POSITION_UNAVAILABLE_TEXT = 'This device could not find its location.';
export const NO_FIX_TEXT = "Your phone couldn't find its location. Step outside and try again.";

export const PHONE_WATCH_TIMEOUT_MS = 60_000;
export const PAGE_WATCH_TIMEOUT_MS = 30_000;
export const MAX_CACHED_POSITION_AGE_MS = 15_000;
export const WATCH_RESTART_MS = 3_000;
export const GOOD_FIX_ACCURACY_M = 100;
export const SINGLE_FIX_TIMEOUT_MS = 15_000;

export interface PositionWatch {
  stop(): void;
}

export type WatchResult = { ok: true; watch: PositionWatch } | { ok: false; reason: string };
export type SingleFixResult = { ok: true; fix: PositionFix } | { ok: false; reason: string };

/** Hands a fix to the caller; whatever the caller throws stays with the caller. */
function deliver(onFix: (fix: PositionFix) => void, position: RawPosition): void {
  try {
    onFix(toPositionFix(position));
  } catch {
    // The watch goes on.
  }
}

/** Whether location may be used, without asking the user. Never fails. */
export async function isLocationAllowed(): Promise<boolean> {
  try {
    if (isPhone()) {
      const plugin = await phoneRuntime().loadPlugin('Geolocation');
      return (await plugin.checkPermissions()).location === 'granted';
    }
    if (typeof navigator === 'undefined' || !navigator.geolocation || !navigator.permissions) return false;
    const status = await navigator.permissions.query({ name: 'geolocation' });
    return status.state === 'granted';
  } catch {
    return false;
  }
}

/** On a phone, opens the app's page of the system settings; elsewhere does nothing. */
export function openAppSettings(): void {
  if (isPhone()) pageLocation.assign('app-settings:');
}

/** Starts a watch of the device's position; every fix goes to onFix. */
export function watchDevicePosition(onFix: (fix: PositionFix) => void): Promise<WatchResult> {
  return isPhone() ? watchOnPhone(onFix) : watchOnPage(onFix);
}

async function watchOnPhone(onFix: (fix: PositionFix) => void): Promise<WatchResult> {
  // A failure to load the plugin is the caller's to handle.
  const plugin = await phoneRuntime().loadPlugin('Geolocation');
  try {
    const permission = await plugin.requestPermissions();
    if (permission.location !== 'granted') return { ok: false, reason: LOCATION_OFF_TEXT };
  } catch {
    return { ok: false, reason: PHONE_PERMISSION_FAILED_TEXT };
  }

  let stopped = false;
  let currentId: string | null = null;
  let restartTimer: ReturnType<typeof setTimeout> | null = null;

  const clear = (id: string) => {
    plugin.clearWatch({ id }).catch(() => undefined);
  };

  const scheduleRestart = () => {
    if (stopped || restartTimer !== null) return;
    if (currentId !== null) {
      clear(currentId);
      currentId = null;
    }
    restartTimer = setTimeout(() => {
      restartTimer = null;
      void start();
    }, WATCH_RESTART_MS);
  };

  const start = async () => {
    let id: string;
    try {
      id = await plugin.watchPosition(
        {
          enableHighAccuracy: true,
          timeout: PHONE_WATCH_TIMEOUT_MS,
          maximumAge: MAX_CACHED_POSITION_AGE_MS,
        },
        (position, error) => {
          if (stopped) return;
          if (position) deliver(onFix, position);
          else if (error !== undefined) scheduleRestart();
        },
      );
    } catch {
      scheduleRestart();
      return;
    }
    if (stopped) clear(id);
    else currentId = id;
  };

  await start();
  return {
    ok: true,
    watch: {
      stop() {
        if (stopped) return;
        stopped = true;
        if (restartTimer !== null) clearTimeout(restartTimer);
        restartTimer = null;
        if (currentId !== null) clear(currentId);
        currentId = null;
      },
    },
  };
}

function watchOnPage(onFix: (fix: PositionFix) => void): Promise<WatchResult> {
  const geolocation = typeof navigator === 'undefined' ? undefined : navigator.geolocation;
  if (!geolocation) return Promise.resolve({ ok: false, reason: NO_GEOLOCATION_TEXT });

  return new Promise((resolve) => {
    let settled = false;
    let stopped = false;
    // A fake or an eager platform may call back before watchPosition has returned the id.
    let id: number | null = null;
    let clearWhenKnown = false;
    const clearWatch = () => {
      if (id === null) clearWhenKnown = true;
      else geolocation.clearWatch(id);
    };
    const watch: PositionWatch = {
      stop() {
        if (stopped) return;
        stopped = true;
        clearWatch();
      },
    };
    id = geolocation.watchPosition(
      (position) => {
        if (stopped) return;
        if (!settled) {
          settled = true;
          resolve({ ok: true, watch });
        }
        deliver(onFix, position);
      },
      (error) => {
        // Errors after the first position are passing trouble: the watch goes on.
        if (settled || stopped) return;
        settled = true;
        stopped = true;
        clearWatch();
        resolve({
          ok: false,
          reason: error.code === error.PERMISSION_DENIED ? LOCATION_REFUSED_TEXT : POSITION_UNAVAILABLE_TEXT,
        });
      },
      { enableHighAccuracy: true, timeout: PAGE_WATCH_TIMEOUT_MS, maximumAge: MAX_CACHED_POSITION_AGE_MS },
    );
    if (clearWhenKnown) geolocation.clearWatch(id);
  });
}

/**
 * Why no fix came: a phone can be taken outside, a desktop or a browser only says it found none,
 * in the words its own watch uses when it gives up.
 */
export function noFixText(): string {
  return isPhone() ? NO_FIX_TEXT : POSITION_UNAVAILABLE_TEXT;
}

/**
 * One good fix: the first fix of at most 100 m accuracy, else after 15 s the most accurate fix
 * seen, else a reason. The watch it uses is always stopped.
 */
export function oneGoodFix(): Promise<SingleFixResult> {
  return new Promise((resolve, reject) => {
    let best: PositionFix | null = null;
    let done = false;
    let watch: PositionWatch | null = null;

    const finish = (result: SingleFixResult) => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      watch?.stop();
      resolve(result);
    };
    const timer = setTimeout(
      () => finish(best ? { ok: true, fix: best } : { ok: false, reason: noFixText() }),
      SINGLE_FIX_TIMEOUT_MS,
    );

    watchDevicePosition((fix) => {
      if (done) return;
      if (
        best === null ||
        (fix.accuracyM !== null && (best.accuracyM === null || fix.accuracyM < best.accuracyM))
      ) {
        best = fix;
      }
      if (fix.accuracyM !== null && fix.accuracyM <= GOOD_FIX_ACCURACY_M) finish({ ok: true, fix });
    }).then(
      (result) => {
        if (!result.ok) {
          finish(result);
          return;
        }
        watch = result.watch;
        if (done) watch.stop();
      },
      (error: unknown) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        reject(error);
      },
    );
  });
}
