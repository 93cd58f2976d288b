// This phone's push alert state as a screen draws it, redrawn as it changes.
import { useSyncExternalStore } from 'react';
import { pushStatus, subscribePushStatus } from '../core/alerts/pushAlerts';
import type { PushStatus } from '../core/alerts/types';

export function usePushStatus(): PushStatus {
  return useSyncExternalStore(subscribePushStatus, pushStatus, pushStatus);
}
