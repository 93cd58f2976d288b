// The client's notification page module: desktop notifications through the shell.
import { invokeShell } from './invokeShell';
import type { NotificationOptions } from './commands';

export interface NotificationModule {
  isPermissionGranted(): Promise<boolean>;
  requestPermission(): Promise<string>;
  sendNotification(options: NotificationOptions): Promise<void>;
}

function pagePermission(): string {
  return typeof Notification === 'undefined' ? 'default' : Notification.permission;
}

/** Answers from the page's permission once it is decided; asks the shell while it reads "default". */
export async function isPermissionGranted(): Promise<boolean> {
  const permission = pagePermission();
  if (permission !== 'default') return permission === 'granted';
  return (await invokeShell('plugin:notification|is_permission_granted', {})) === true;
}

/** Asks the system for permission; answers "granted" when notifications are allowed. */
export async function requestPermission(): Promise<string> {
  return invokeShell('plugin:notification|request_permission', {});
}

export async function sendNotification({ title, body }: NotificationOptions): Promise<void> {
  await invokeShell('plugin:notification|notify', { options: { title, body } });
}

export const notificationModule: NotificationModule = {
  isPermissionGranted,
  requestPermission,
  sendNotification,
};
