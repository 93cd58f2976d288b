// What location services need of the phone runtime: whether the client runs as a phone app, its
// geolocation plugin, and a way to open the app's settings page. Off a phone none of it is used.
import type { RawPosition } from './position';

export interface PhoneWatchOptions {
  enableHighAccuracy: boolean;
  timeout: number;
  maximumAge: number;
}

/** Permission answer of the phone's geolocation plugin. */
export interface PhoneLocationPermission {
  location: 'granted' | 'denied' | 'prompt' | 'prompt-with-rationale' | string;
}

export interface PhoneGeolocation {
  checkPermissions(): Promise<PhoneLocationPermission>;
  requestPermissions(): Promise<PhoneLocationPermission>;
  /** Starts a watch; the callback gets each position, or null and an error. Resolves to its id. */
  watchPosition(
    options: PhoneWatchOptions,
    callback: (position: RawPosition | null, error?: unknown) => void,
  ): Promise<string>;
  clearWatch(watch: { id: string }): Promise<void>;
}

export interface PhoneLocationRuntime {
  isPhone(): boolean;
  loadGeolocation(): Promise<PhoneGeolocation>;
  /** Hands an address such as "app-settings:" to the phone. */
  openAddress(address: string): void;
}

const notAPhone: PhoneLocationRuntime = {
  isPhone: () => false,
  loadGeolocation: () => Promise.reject(new Error('The phone runtime is not available here.')),
  openAddress: () => undefined,
};

let runtime: PhoneLocationRuntime = notAPhone;

export function phoneLocationRuntime(): PhoneLocationRuntime {
  return runtime;
}

/** Installs the phone runtime (tests install fakes; null restores the default, which is no phone). */
export function setPhoneLocationRuntime(next: PhoneLocationRuntime | null): void {
  runtime = next ?? notAPhone;
}
