// The account area's words and small rules: page titles, role words, the appearance choices, the
// error line every settings page uses and the version row's result line.
import type { ErrorWords } from '../../core/api/apiError';
import { APP_VERSION } from '../../core/deployment';
import type { UpdateState } from '../../core/updates/updateState';
import type { Theme } from '../theme';

export const SETTINGS_PAGE_TITLES = {
  profile: 'Profile',
  security: 'Sign-in and security',
  availability: 'Availability',
  jobalerts: 'Job alerts',
  work: 'Work you take',
  ratings: 'Ratings and qualifications',
  alerts: 'Alerts',
  level: 'Level and rating',
  earnings: 'Earnings',
  payouts: 'Payouts and ID',
  insurance: 'Liability insurance',
  cards: 'Payment methods',
  spend: 'Maintenance spend',
  blocked: 'Blocked people',
  help: 'Help and FAQ',
  setup: 'Get set up',
  appearance: 'Appearance',
  delete: 'Delete account',
} as const;

export type SettingsPage = keyof typeof SETTINGS_PAGE_TITLES;

export const isSettingsPage = (key: string): key is SettingsPage => key in SETTINGS_PAGE_TITLES;

/** Pages laid out as one section, whose heading the page's own title makes redundant. */
export const ONE_SECTION_PAGES: ReadonlySet<SettingsPage> = new Set([
  'profile',
  'jobalerts',
  'ratings',
  'insurance',
  'payouts',
  'cards',
  'spend',
  'appearance',
  'delete',
]);

export const SETTINGS_ROLE_LABELS: Readonly<Record<string, string>> = {
  OPERATOR: 'Operator',
  MECHANIC: 'Mechanic',
  ADMIN: 'Dispatch',
  OWNER: 'Owner',
  DEVELOPER: 'Developer',
};

export const roleLabel = (role: string): string => SETTINGS_ROLE_LABELS[role] ?? role;

export const APPEARANCE_LABELS: Readonly<Record<Theme, string>> = {
  system: 'Same as this device',
  light: 'Light',
  dark: 'Dark',
};

export const SETTINGS_OFFLINE_TEXT = 'No connection. This needs one.';

/** The words of a failed settings action (see `errorText`). */
export const SETTINGS_WORDS: ErrorWords = { offline: SETTINGS_OFFLINE_TEXT };

/** The version the client sends as X-Client-Version. */
export const appVersion = (): string => APP_VERSION;

/** The version row's result line for an update check's answer; null draws none. */
export function updateCheckText(state: UpdateState): string | null {
  switch (state.kind) {
    case 'current':
      return "You're on the latest version.";
    case 'ready':
      return `Version ${state.version} is ready. Press Restart in the bar at the top of the window to install it.`;
    case 'failed':
      return "Couldn't check right now. Check your connection and try again.";
    case 'unavailable':
      return 'Updates are checked automatically.';
    default:
      return null;
  }
}
