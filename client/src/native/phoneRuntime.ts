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

export interface PhonePlugins {
  Browser: InAppBrowserPlugin;
  Biometrics: BiometricPlugin;
}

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
