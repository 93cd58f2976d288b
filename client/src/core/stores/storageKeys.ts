// Every key the client keeps in local storage, with the piece that owns it. All begin
// "quorvel." so that signing out can remove them in one sweep (see wipeDevice).
export const STORAGE_PREFIX = 'quorvel.';

export const TOKEN_KEY = 'quorvel.token';
export const QUEUE_KEY = 'quorvel.queue.v1';
export const CACHE_PREFIX = 'quorvel.cache.v1.';
export const ALERT_CURSOR_KEY = 'quorvel.alerts.cursor';
export const TRAY_EXPLAINED_KEY = 'quorvel.tray.explained';
export const APP_LOCK_KEY = 'quorvel.biometricLock';
export const SHARE_LOCATION_KEY = 'quorvel.shareLocation';
export const APP_ATTEST_KEY_ID_KEY = 'quorvel.appAttestKeyId';
export const THEME_KEY = 'quorvel.theme';
export const BOARD_VIEW_KEY = 'quorvel.boardView';
export const PUT_AWAY_UNTIL_KEY = 'quorvel.working-away.put-away-until';
export const POST_CONTACT_KEY = 'quorvel.postContact';
export const ALERTS_SNOOZED_UNTIL_KEY = 'quorvel.alertsSnoozedUntil';
export const ALERTS_SEEN_KEY = 'quorvel.alertsSeen';
export const ALERTS_ASKED_KEY = 'quorvel.alertsAsked';
export const TUTORIAL_SEEN_PREFIX = 'quorvel.tutorialSeen.';
export const DRAFTS_PREFIX = 'quorvel.drafts.';

export interface StorageKeyEntry {
  /** The key, or its prefix when `prefix` is true. */
  key: string;
  prefix: boolean;
  owner: string;
}

export const STORAGE_KEYS: readonly StorageKeyEntry[] = [
  { key: TOKEN_KEY, prefix: false, owner: 'token store' },
  { key: QUEUE_KEY, prefix: false, owner: 'offline queue' },
  { key: CACHE_PREFIX, prefix: true, owner: 'response cache' },
  { key: ALERT_CURSOR_KEY, prefix: false, owner: 'desktop alerts' },
  { key: TRAY_EXPLAINED_KEY, prefix: false, owner: 'desktop alerts (closed-to-tray notice)' },
  { key: APP_LOCK_KEY, prefix: false, owner: 'app lock' },
  { key: SHARE_LOCATION_KEY, prefix: false, owner: 'location sharing' },
  { key: APP_ATTEST_KEY_ID_KEY, prefix: false, owner: 'human check (device attestation)' },
  { key: THEME_KEY, prefix: false, owner: 'theme' },
  { key: BOARD_VIEW_KEY, prefix: false, owner: 'job board' },
  { key: PUT_AWAY_UNTIL_KEY, prefix: false, owner: 'job board (working away)' },
  { key: POST_CONTACT_KEY, prefix: false, owner: 'job form' },
  { key: ALERTS_SNOOZED_UNTIL_KEY, prefix: false, owner: 'first-call alerts' },
  { key: ALERTS_SEEN_KEY, prefix: false, owner: 'first-call alerts' },
  { key: ALERTS_ASKED_KEY, prefix: false, owner: 'alerts prompt' },
  { key: TUTORIAL_SEEN_PREFIX, prefix: true, owner: 'tutorial' },
  { key: DRAFTS_PREFIX, prefix: true, owner: 'form drafts (what was typed, per account)' },
];
