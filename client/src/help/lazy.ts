// The getting-started, tutorial and help screens as the frame and the settings hub mount them:
// each loads on demand, in chunks of its own, so that the sign-in page never carries them.
import { lazy } from 'react';

export const SetupChecklist = lazy(() => import('./setup/SetupChecklist'));
export const SetupRow = lazy(() => import('./setup/SetupRow'));
export const HelpAndFaq = lazy(() => import('./faq/HelpAndFaq'));
export const TutorialCarousel = lazy(() => import('./tutorial/TutorialCarousel'));
export const HowItWorksPage = lazy(() => import('./tutorial/HowItWorksPage'));
export const HowYouEarnLink = lazy(() => import('./tutorial/HowYouEarnLink'));
