// The getting-started, tutorial and help screens as the frame and the settings hub mount them:
// each loads on demand, in chunks of its own, so that the sign-in page never carries them.
import { retryingLazy } from '../ui/retryingLazy';

export const SetupChecklist = retryingLazy(() => import('./setup/SetupChecklist'));
export const SetupRow = retryingLazy(() => import('./setup/SetupRow'));
export const HelpAndFaq = retryingLazy(() => import('./faq/HelpAndFaq'));
export const TutorialCarousel = retryingLazy(() => import('./tutorial/TutorialCarousel'));
export const HowItWorksPage = retryingLazy(() => import('./tutorial/HowItWorksPage'));
export const HowYouEarnLink = retryingLazy(() => import('./tutorial/HowYouEarnLink'));
