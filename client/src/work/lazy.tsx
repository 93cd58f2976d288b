// The work screens as the frame mounts them: each loads on demand, so that none of them, nor the
// map library, is part of the sign-in page's first load.
import { lazy } from 'react';

export const JobBoard = lazy(() => import('./JobBoard').then((m) => ({ default: m.JobBoard })));
export const YourJobs = lazy(() => import('./YourJobs').then((m) => ({ default: m.YourJobs })));
export const FirstCallAlerts = lazy(() =>
  import('./FirstCallAlerts').then((m) => ({ default: m.FirstCallAlerts })),
);
export const AlertsPrompt = lazy(() => import('./AlertsPrompt').then((m) => ({ default: m.AlertsPrompt })));
export type { PromptAudience } from './AlertsPrompt';
export const ActivityFeed = lazy(() =>
  import('./activity/ActivityFeed').then((m) => ({ default: m.ActivityFeed })),
);
export const YourAircraft = lazy(() =>
  import('./aircraft/YourAircraft').then((m) => ({ default: m.YourAircraft })),
);
