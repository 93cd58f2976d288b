// The app frame's stack of views, which stands in for URL routing: screens push, pop or replace
// views through the frame's callbacks and never change the address.

export type HomeTab = 'jobs' | 'mine' | 'activity' | 'account';

export type View =
  | { kind: 'tab'; tab: HomeTab }
  | { kind: 'job'; id: string }
  | { kind: 'chat'; jobId: string }
  | { kind: 'deskjob'; id: string }
  | { kind: 'desk'; section: string }
  | { kind: 'ledger'; which: 'earnings' | 'spend' }
  | { kind: 'settings'; page: string }
  | { kind: 'howto' }
  | { kind: 'aircraft' }
  | { kind: 'correct'; id: string; tail: string; original: string }
  | { kind: 'mechanic'; id: string }
  | { kind: 'post' }
  | { kind: 'closeout'; id: string; tail: string };

export type ViewKind = View['kind'];

export const HOME_VIEW: View = { kind: 'tab', tab: 'jobs' };

export type ViewStack = readonly View[];

export const push = (stack: ViewStack, view: View): ViewStack => [...stack, view];

/** Removes the top view, but never the last one. */
export const pop = (stack: ViewStack): ViewStack => (stack.length > 1 ? stack.slice(0, -1) : stack);

/** The desk's overview is the desk user's jobs tab; every other section sits on top of it. */
export const openDesk = (section: string): ViewStack =>
  section === 'overview' ? [HOME_VIEW] : [HOME_VIEW, { kind: 'desk', section }];

/** Choosing a tab throws away every view above it: tab history is not kept. */
export const chooseTab = (tab: HomeTab): ViewStack => [{ kind: 'tab', tab }];

/** After a job is posted, back goes to the list the job is in. */
export const afterPosted = (id: string, deskUser: boolean): ViewStack => [
  deskUser ? { kind: 'tab', tab: 'mine' } : HOME_VIEW,
  { kind: 'job', id },
];

/** After a close-out, a correction or an accepted first call: the job over the home view. */
export const jobOverHome = (id: string): ViewStack => [HOME_VIEW, { kind: 'job', id }];

export const topView = (stack: ViewStack): View => stack[stack.length - 1] ?? HOME_VIEW;

/** The tab the tab bar marks: the top view's tab, else the bottom view's, else jobs. */
export function activeTab(stack: ViewStack): HomeTab {
  const top = topView(stack);
  if (top.kind === 'tab') return top.tab;
  const bottom = stack[0];
  return bottom?.kind === 'tab' ? bottom.tab : 'jobs';
}
