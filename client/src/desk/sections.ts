// The desk's sections in menu order, the roster's tabs, and the tables that turn the service's
// check results into chip tones.
import type { RosterTab } from '../core/api/records/desk';

export type DeskSectionKey =
  'overview' | 'users' | 'invites' | 'reports' | 'questions' | 'levels' | 'audit' | 'business' | 'config';

export interface DeskSection {
  key: DeskSectionKey;
  label: string;
  ownerOnly: boolean;
}

export const DESK_SECTIONS: readonly DeskSection[] = [
  { key: 'overview', label: 'Overview', ownerOnly: false },
  { key: 'users', label: 'People', ownerOnly: false },
  { key: 'invites', label: 'Invite mechanics', ownerOnly: false },
  { key: 'reports', label: 'Reports', ownerOnly: false },
  { key: 'questions', label: 'Questions', ownerOnly: false },
  { key: 'levels', label: 'Levels', ownerOnly: false },
  { key: 'audit', label: 'Audit trail', ownerOnly: false },
  { key: 'business', label: 'Business', ownerOnly: true },
  { key: 'config', label: 'Configuration', ownerOnly: false },
];

export const DESK_TITLE = 'Dispatch desk';

/** The sections the user sees: every one for an owner, the others without the owner's. */
export const visibleSections = (owner: boolean): readonly DeskSection[] =>
  owner ? DESK_SECTIONS : DESK_SECTIONS.filter((section) => !section.ownerOnly);

/** The page title: "Dispatch desk" on the overview or for a section the user does not see. */
export function deskTitle(active: string, owner: boolean): string {
  if (active === 'overview') return DESK_TITLE;
  return visibleSections(owner).find((section) => section.key === active)?.label ?? DESK_TITLE;
}

export type ChipTone = 'ok' | 'warn' | 'alert' | 'neutral';

export const FAA_CHECK_TONES: Readonly<Record<string, ChipTone>> = {
  MATCH_AP: 'ok',
  MATCH_NO_AP: 'warn',
  MATCH_STALE: 'alert',
  NO_MATCH: 'neutral',
};

export const ID_CHECK_TONES: Readonly<Record<string, ChipTone>> = {
  VERIFIED: 'ok',
  PENDING: 'warn',
  FAILED: 'alert',
};

export const CERT_CHECK_TONES: Readonly<Record<string, ChipTone>> = {
  MATCH: 'ok',
  MISMATCH: 'alert',
  NOT_FOUND: 'alert',
  UNAVAILABLE: 'warn',
  MATCH_BY_HAND: 'ok',
  MISMATCH_BY_HAND: 'alert',
};

export const VERIFICATION_TONES: Readonly<Record<string, ChipTone>> = {
  VERIFIED: 'ok',
  PENDING: 'warn',
  REJECTED: 'alert',
};

/** The tone of a status in a table; neutral for any status the table does not list. */
export const toneOf = (table: Readonly<Record<string, ChipTone>>, status: string): ChipTone =>
  Object.hasOwn(table, status) ? (table[status] as ChipTone) : 'neutral';

export const ROSTER_TABS: readonly RosterTab[] = ['pending', 'verified', 'suspended', 'rejected', 'all'];

export const ROSTER_TAB_WORDS: Readonly<Record<RosterTab, string>> = {
  pending: 'Waiting',
  verified: 'Approved',
  suspended: 'Suspended',
  rejected: 'Rejected',
  all: 'All',
};

/** Where the FAA's public airmen inquiry lives; the host is a setting, the path is fixed. */
export const FAA_INQUIRY_HOST = 'https://amsrvs.registry.faa.gov';
export const FAA_INQUIRY_URL = `${FAA_INQUIRY_HOST}/airmeninquiry/`;
