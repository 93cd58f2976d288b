// The client's one door to the phone runtime. The phone apps run the client inside a native
// runtime that exposes its platform and its plugins; this desktop build has none, so the default
// runtime reports "not native" and answers with the web implementations. Tests install a fake
// phone with setPhoneRuntime.

export interface InAppBrowserPlugin {
  open(options: { url: string }): Promise<void>;
}

/** The kinds of biometry a phone can report. */
export type BiometryType =
  'none' | 'faceId' | 'touchId' | 'fingerprint' | 'faceAuthentication' | 'irisAuthentication';

export interface BiometricPlugin {
  checkBiometry(options: {
    allowDeviceCredential: boolean;
  }): Promise<{ isAvailable: boolean; biometryType: BiometryType }>;
  /** Resolves when the user is verified; rejects when it fails or is cancelled. */
  authenticate(options: {
    title: string;
    reason: string;
    subtitle: string;
    allowDeviceCredential: boolean;
    maxAttempts: number;
  }): Promise<void>;
}

/** One position as the phone's geolocation plugin reports it. */
export interface PhonePosition {
  coords: { latitude: number; longitude: number; accuracy?: number | null };
  timestamp?: number | null;
}

export interface GeolocationPlugin {
  checkPermissions(): Promise<{ location: string }>;
  requestPermissions(): Promise<{ location: string }>;
  /** Starts a watch; the callback gets each position, or null and an error. Resolves to its id. */
  watchPosition(
    options: { enableHighAccuracy: boolean; timeout: number; maximumAge: number },
    callback: (position: PhonePosition | null, error?: unknown) => void,
  ): Promise<string>;
  clearWatch(watch: { id: string }): Promise<void>;
}

export interface StatusBarPlugin {
  setStyle(options: { style: 'DARK' | 'LIGHT' }): Promise<void>;
}

export interface PhonePlugins {
  Browser: InAppBrowserPlugin;
  Biometrics: BiometricPlugin;
  Geolocation: GeolocationPlugin;
  StatusBar: StatusBarPlugin;
}

const notOnThisDevice = () => Promise.reject(new Error('Only the phone apps have this plugin.'));

export interface PhoneRuntime {
  isNativePlatform(): boolean;
  /** "ios", "android" or "web". */
  getPlatform(): string;
  loadPlugin<K extends keyof PhonePlugins>(name: K): Promise<PhonePlugins[K]>;
}

const webPlugins: PhonePlugins = {
  Browser: {
    async open({ url }) {
      window.open(url, '_blank', 'noopener');
    },
  },
  Biometrics: {
    async checkBiometry() {
      return { isAvailable: false, biometryType: 'none' };
    },
    // Off the phones there is nothing to check against: every identity check passes.
    async authenticate() {},
  },
  // The page's own geolocation serves off the phones; these are never reached there.
  Geolocation: {
    checkPermissions: notOnThisDevice,
    requestPermissions: notOnThisDevice,
    watchPosition: notOnThisDevice,
    clearWatch: notOnThisDevice,
  },
  StatusBar: { setStyle: notOnThisDevice },
};

export const webRuntime: PhoneRuntime = {
  isNativePlatform: () => false,
  getPlatform: () => 'web',
  loadPlugin: async (name) => webPlugins[name],
};

let active: PhoneRuntime = webRuntime;

export function phoneRuntime(): PhoneRuntime {
  return active;
}

/** Replaces the runtime (tests); gives back the function that restores the previous one. */
export function setPhoneRuntime(runtime: PhoneRuntime): () => void {
  const previous = active;
  active = runtime;
  return () => {
    active = previous;
  };
}
