// The role's tab bar and what the jobs tab shows.
import type { Me } from '../core/api/records/account';
import type { Tab } from '../ui/TabBar';
import type { HomeTab } from '../core/navigation/views';

export const isDeskUser = (me: Me | null): boolean => me?.user.role === 'ADMIN' || me?.user.role === 'OWNER';
export const isOwner = (me: Me | null): boolean => me?.user.role === 'OWNER';
export const isMechanicRole = (me: Me | null): boolean => me?.user.role === 'MECHANIC';

/** The jobs tab, named after the page it shows the account (see `jobsTabScreen`). */
const JOBS_TABS: Readonly<Record<Exclude<JobsTabScreen, 'checking'>, Tab<HomeTab>>> = {
  desk: { key: 'jobs', label: 'Desk', icon: 'queue' },
  status: { key: 'jobs', label: 'System status', icon: 'shield' },
  board: { key: 'jobs', label: 'Jobs', icon: 'wrench' },
  mine: { key: 'jobs', label: 'Your jobs', icon: 'clipboard' },
};

export function tabsFor(me: Me | null): Tab<HomeTab>[] {
  const desk = isDeskUser(me);
  const screen = jobsTabScreen(me);
  const jobs = JOBS_TABS[screen === 'checking' ? 'mine' : screen];
  return [
    jobs,
    ...(desk ? [{ key: 'mine', label: 'Your jobs', icon: 'clipboard' } as Tab<HomeTab>] : []),
    { key: 'activity', label: 'Activity', icon: 'bell' },
    { key: 'account', label: 'Account', icon: 'user' },
  ];
}

export type JobsTabScreen = 'desk' | 'status' | 'board' | 'mine' | 'checking';

/** What the jobs tab shows: the first rule that fits the account. */
export function jobsTabScreen(me: Me | null): JobsTabScreen {
  if (!me) return 'checking';
  if (isDeskUser(me)) return 'desk';
  if (me.user.role === 'DEVELOPER') return 'status';
  if (me.user.role === 'MECHANIC') return 'board';
  return 'mine';
}
