// Where the client runs, as the desktop services need to know it.
import { shellPresent } from './bridge';

export type Platform = 'mac' | 'windows' | 'browser' | 'ios' | 'android';

export function currentPlatform(): Platform {
  if (!shellPresent()) return 'browser';
  const name = typeof navigator === 'undefined' ? '' : (navigator.platform ?? '');
  return name.toLowerCase().startsWith('mac') ? 'mac' : 'windows';
}
