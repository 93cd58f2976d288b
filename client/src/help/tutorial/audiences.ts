// Who gets which tutorial, and whether this device has seen it: small enough for the app frame
// to ask before any of the tutorial's code is loaded.
import { storedText, storeText } from '../../core/stores/safeStorage';
import { TUTORIAL_SEEN_PREFIX } from '../../core/stores/storageKeys';

export type TutorialAudience = 'mechanic' | 'operator';

export const tutorialSeenKey = (audience: TutorialAudience): string => `${TUTORIAL_SEEN_PREFIX}${audience}`;

/** Whether this device has seen the audience's tutorial; false when storage cannot be read. */
export const tutorialSeenHere = (audience: TutorialAudience): boolean =>
  storedText(tutorialSeenKey(audience)) === '1';

export function markTutorialSeenHere(audience: TutorialAudience): void {
  storeText(tutorialSeenKey(audience), '1');
}

/** The frame's audience for a role: mechanics and operators have a tutorial, nobody else. */
export function tutorialAudienceOf(role: string | undefined): TutorialAudience | null {
  if (role === 'MECHANIC') return 'mechanic';
  if (role === 'OPERATOR') return 'operator';
  return null;
}

/** The audiences "How it works" shows: both for the desk (operators first), else the role's own. */
export function howItWorksAudiences(role: string | undefined): TutorialAudience[] {
  if (role === 'ADMIN' || role === 'OWNER') return ['operator', 'mechanic'];
  return role === 'MECHANIC' ? ['mechanic'] : ['operator'];
}
