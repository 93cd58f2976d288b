// The phone runtime as the alert services reach it. In this desktop build there is no phone:
// every plugin answers null.
import type { Platform } from '../shell/platform';
import { currentPlatform } from '../shell/platform';

export function phonePlatform(): Platform {
  return currentPlatform();
}

export async function loadPhonePlugin<T>(_name: string): Promise<T | null> {
  return null;
}
