// Loads the client's shell page modules on first use. Outside the shell, or when a module cannot be
// loaded, each loader answers null; none of them throws.
import { inDesktopShell } from '../device/platform';
import type { NotificationModule } from './notification';
import type { ProcessModule } from './process';
import type { UpdaterModule } from './updater';

async function loadInShell<T>(load: () => Promise<T>): Promise<T | null> {
  if (!inDesktopShell()) return null;
  try {
    return await load();
  } catch {
    return null;
  }
}

export function loadNotificationPlugin(): Promise<NotificationModule | null> {
  return loadInShell(async () => (await import('./notification')).notificationModule);
}

export function loadUpdaterPlugin(): Promise<UpdaterModule | null> {
  return loadInShell(async () => (await import('./updater')).updaterModule);
}

export function loadProcessPlugin(): Promise<ProcessModule | null> {
  return loadInShell(async () => (await import('./process')).processModule);
}
