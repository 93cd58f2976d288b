// Scripted stand-ins for the page's geolocation and the phone's geolocation plugin.
import { vi } from 'vitest';
import {
  setPhoneRuntime,
  webRuntime,
  type GeolocationPlugin,
  type PhonePlugins,
} from '../src/native/phoneRuntime';
import { pageLocation } from '../src/core/device/pageLocation';
import type { RawPosition } from '../src/core/location/position';

type PhoneWatchOptions = Parameters<GeolocationPlugin['watchPosition']>[0];

export function rawPosition(
  latitude: number,
  longitude: number,
  accuracy?: number | null,
  timestamp?: number,
): RawPosition {
  return { coords: { latitude, longitude, accuracy }, timestamp };
}

interface PageWatch {
  success: PositionCallback;
  error?: PositionErrorCallback | null;
  options?: PositionOptions;
  cleared: boolean;
}

/** The page's geolocation, driven by the test: emit positions and errors to the live watches. */
export class FakePageGeolocation {
  watches = new Map<number, PageWatch>();
  private nextId = 1;

  readonly api = {
    watchPosition: (
      success: PositionCallback,
      error?: PositionErrorCallback | null,
      options?: PositionOptions,
    ) => {
      const id = this.nextId++;
      this.watches.set(id, { success, error, options, cleared: false });
      return id;
    },
    clearWatch: (id: number) => {
      const watch = this.watches.get(id);
      if (watch) watch.cleared = true;
    },
    getCurrentPosition: () => undefined,
  };

  get live(): PageWatch[] {
    return [...this.watches.values()].filter((w) => !w.cleared);
  }

  emit(position: RawPosition): void {
    for (const watch of this.live) {
      watch.success({
        coords: position.coords,
        timestamp: position.timestamp ?? Date.now(),
      } as unknown as GeolocationPosition);
    }
  }

  fail(code: 1 | 2 | 3): void {
    for (const watch of this.live) {
      watch.error?.({
        code,
        PERMISSION_DENIED: 1,
        POSITION_UNAVAILABLE: 2,
        TIMEOUT: 3,
        message: 'x',
      } as GeolocationPositionError);
    }
  }

  install(): () => void {
    const had = Object.getOwnPropertyDescriptor(navigator, 'geolocation');
    Object.defineProperty(navigator, 'geolocation', { value: this.api, configurable: true });
    return () => {
      if (had) Object.defineProperty(navigator, 'geolocation', had);
      else delete (navigator as unknown as Record<string, unknown>).geolocation;
    };
  }
}

/** The phone's geolocation plugin, driven by the test. */
export class FakePhoneGeolocation implements GeolocationPlugin {
  permission = 'granted';
  permissionFails = false;
  startFails = 0;
  watches = new Map<
    string,
    { callback: (p: RawPosition | null, e?: unknown) => void; options: PhoneWatchOptions; cleared: boolean }
  >();
  starts = 0;
  private nextId = 1;

  async checkPermissions() {
    return { location: this.permission };
  }

  async requestPermissions() {
    if (this.permissionFails) throw new Error('permission request failed');
    return { location: this.permission };
  }

  async watchPosition(options: PhoneWatchOptions, callback: (p: RawPosition | null, e?: unknown) => void) {
    this.starts++;
    if (this.startFails > 0) {
      this.startFails--;
      throw new Error('could not start');
    }
    const id = `w${this.nextId++}`;
    this.watches.set(id, { callback, options, cleared: false });
    return id;
  }

  async clearWatch({ id }: { id: string }) {
    const watch = this.watches.get(id);
    if (watch) watch.cleared = true;
  }

  get live() {
    return [...this.watches.values()].filter((w) => !w.cleared);
  }

  emit(position: RawPosition): void {
    for (const watch of this.live) watch.callback(position);
  }

  fail(): void {
    for (const watch of this.live) watch.callback(null, new Error('no position'));
  }

  /**
   * Makes the client run as an iPhone app with this plugin; gives the addresses the page was sent
   * to and the function that restores the runtime.
   */
  install(options: { pluginLoads?: boolean } = {}) {
    const assign = vi.spyOn(pageLocation, 'assign').mockImplementation(() => undefined);
    const restore = setPhoneRuntime({
      isNativePlatform: () => true,
      getPlatform: () => 'ios',
      loadPlugin: async <K extends keyof PhonePlugins>(name: K): Promise<PhonePlugins[K]> => {
        if (options.pluginLoads === false) throw new Error(`${name} did not load`);
        if (name === 'Geolocation') return this as unknown as PhonePlugins[K];
        return webRuntime.loadPlugin(name);
      },
    });
    return {
      assign,
      restore() {
        restore();
        assign.mockRestore();
      },
    };
  }
}
