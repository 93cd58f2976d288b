import { vi } from 'vitest';
import {
  setPhoneRuntime,
  webRuntime,
  type BiometryType,
  type PhonePlugins,
  type PhoneRuntime,
} from '../src/native/phoneRuntime';

export interface FakePhoneOptions {
  platform: string;
  native?: boolean;
  biometry?: { isAvailable: boolean; biometryType: BiometryType } | 'fails';
  verify?: 'ok' | 'fails';
  pluginsLoad?: boolean;
}

/** Makes the client believe it runs on a phone; gives the plugins' spies and the restore function. */
export function installFakePhone(options: FakePhoneOptions) {
  const browserOpen = vi.fn(async (_: { url: string }) => undefined);
  const checkBiometry = vi.fn(async () => {
    if (options.biometry === 'fails') throw new Error('no plugin');
    return options.biometry ?? { isAvailable: true, biometryType: 'faceId' as BiometryType };
  });
  const authenticate = vi.fn(async () => {
    if (options.verify === 'fails') throw new Error('cancelled');
  });
  const runtime: PhoneRuntime = {
    isNativePlatform: () => options.native ?? true,
    getPlatform: () => options.platform,
    loadPlugin: async (name) => {
      if (options.pluginsLoad === false) throw new Error(`${name} did not load`);
      const plugins: Partial<PhonePlugins> = {
        Browser: { open: browserOpen },
        Biometrics: { checkBiometry, authenticate },
      };
      return plugins[name] ?? webRuntime.loadPlugin(name);
    },
  };
  const restore = setPhoneRuntime(runtime);
  return { browserOpen, checkBiometry, authenticate, restore };
}
