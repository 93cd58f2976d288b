// The work screens as the frame mounts them: each loads on demand, so that none of them, nor the
// map library, is part of the sign-in page's first load.
import { retryingLazy } from '../ui/retryingLazy';

export const JobBoard = retryingLazy(() => import('./JobBoard').then((m) => ({ default: m.JobBoard })));
export const YourJobs = retryingLazy(() => import('./YourJobs').then((m) => ({ default: m.YourJobs })));
export const FirstCallAlerts = retryingLazy(() =>
  import('./FirstCallAlerts').then((m) => ({ default: m.FirstCallAlerts })),
);
export const AlertsPrompt = retryingLazy(() =>
  import('./AlertsPrompt').then((m) => ({ default: m.AlertsPrompt })),
);
export type { PromptAudience } from './AlertsPrompt';
export const ActivityFeed = retryingLazy(() =>
  import('./activity/ActivityFeed').then((m) => ({ default: m.ActivityFeed })),
);
export const YourAircraft = retryingLazy(() =>
  import('./aircraft/YourAircraft').then((m) => ({ default: m.YourAircraft })),
);
