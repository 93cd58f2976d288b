// The phone runtime as the alert services reach it. The runtime registers its native plugins by
// name; off the phones it has none of these, and the loader answers null.
import { phoneRuntime } from '../../native/phoneRuntime';
import { currentPlatform, type Platform } from '../device/platform';

export function phonePlatform(): Platform {
  return currentPlatform();
}

interface PluginsByName {
  loadPlugin(name: string): Promise<unknown>;
}

export async function loadPhonePlugin<T>(name: string): Promise<T | null> {
  const plugin = await (phoneRuntime() as unknown as PluginsByName).loadPlugin(name);
  return (plugin as T | undefined) ?? null;
}
