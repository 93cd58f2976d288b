// The settings menu as data: the groups and rows each kind of user sees, worked out from the
// signed-in account each time the menu is drawn.
import type { Me } from '../core/api/records/account';
import type { HomeTab } from '../core/navigation/views';
import type { IconName } from '../ui/icons';
import { themeChoice } from '../ui/theme';
import { APPEARANCE_LABELS, type SettingsPage } from '../ui/format/settingsTexts';

export type MenuTarget =
  | { page: SettingsPage }
  | { tab: HomeTab | 'aircraft' }
  | { desk: string }
  | { howto: true }
  | { site: '/terms' | '/privacy' };

export interface MenuRowData {
  label: string;
  icon: IconName;
  caption?: string;
  badge?: { text: string; tone: 'muted' | 'good' | 'warn' };
  open: MenuTarget;
}

export interface MenuGroupData {
  title: string;
  rows: MenuRowData[];
}

export interface Who {
  mechanic: boolean;
  operator: boolean;
  owner: boolean;
  desk: boolean;
}

export function whoIs(me: Me | null): Who {
  const role = me?.user.role;
  return {
    mechanic: me?.mechanic != null,
    operator: role === 'OPERATOR',
    owner: role === 'OWNER',
    desk: role === 'ADMIN' || role === 'OWNER',
  };
}

function deskRows(who: Who): MenuRowData[] {
  return [
    {
      label: 'Configuration',
      icon: 'gear',
      caption: 'What is switched on, and the buttons that set up the rest.',
      open: { desk: 'config' },
    },
    ...(who.owner
      ? [
          {
            label: 'Business',
            icon: 'receipt',
            caption: 'Jobs, revenue and how fast they were filled',
            open: { desk: 'business' },
          } satisfies MenuRowData,
        ]
      : []),
    {
      label: 'Dispatch desk',
      icon: 'clipboard',
      caption: 'The queue, the roster and safety reports',
      open: { desk: 'overview' },
    },
    {
      label: 'People',
      icon: 'lifebuoy',
      caption: 'Profiles, their messages, access, and sign-in help',
      open: { desk: 'users' },
    },
    { label: 'Audit trail', icon: 'document', caption: 'Who did what, and when', open: { desk: 'audit' } },
  ];
}

function accountRows(me: Me | null, who: Who): MenuRowData[] {
  const rows: MenuRowData[] = [
    { label: 'Profile', icon: 'user', caption: me?.user.fullName ?? '', open: { page: 'profile' } },
    {
      label: 'Sign-in and security',
      icon: 'shield',
      caption: 'Password, two-factor, and the devices you are signed in on',
      open: { page: 'security' },
    },
    {
      label: 'Appearance',
      icon: 'phone',
      caption: APPEARANCE_LABELS[themeChoice()],
      open: { page: 'appearance' },
    },
  ];
  const mechanic = me?.mechanic;
  if (mechanic) {
    const onDuty = mechanic.isAvailable;
    const from = mechanic.workingFromAirport;
    rows.push(
      {
        label: 'Availability',
        icon: 'user',
        caption: onDuty
          ? 'You are on duty and can be offered work'
          : 'You are off duty: no job alerts, and you cannot accept work',
        badge: onDuty ? { text: 'On duty', tone: 'good' } : { text: 'Off duty', tone: 'muted' },
        open: { page: 'availability' },
      },
      {
        label: 'Job alerts',
        icon: 'bell',
        caption: 'How new work reaches you, and your quiet hours',
        open: { page: 'jobalerts' },
      },
      {
        label: 'Work you take',
        icon: 'clipboard',
        caption: from
          ? `Jobs around ${from}, the aircraft and makes you take, and Part 135`
          : 'Where you get jobs, the aircraft and makes you take, and Part 135',
        open: { page: 'work' },
      },
      {
        label: 'Ratings and qualifications',
        icon: 'shield',
        caption: 'What is on file, and how to add a new rating or an IA',
        open: { page: 'ratings' },
      },
    );
  } else if (who.operator || who.desk) {
    rows.push({
      label: 'Alerts',
      icon: 'bell',
      caption: who.desk
        ? 'Notifications on this phone'
        : 'Be told when a mechanic answers, sets off and finishes',
      open: { page: 'alerts' },
    });
  }
  return rows;
}

function workAndMoneyRows(me: Me): MenuRowData[] {
  const mechanic = me.mechanic!;
  const stripeOn = mechanic.stripeOn !== false;
  return [
    {
      label: 'Your work',
      icon: 'clipboard',
      caption: 'Jobs you have accepted, and the ones you have closed out',
      open: { tab: 'jobs' },
    },
    {
      label: 'Level and rating',
      icon: 'star',
      caption: 'What you keep, and what moves you up',
      open: { page: 'level' },
    },
    {
      label: 'Earnings',
      icon: 'receipt',
      caption: 'Your balance, payouts and every job',
      open: { page: 'earnings' },
    },
    {
      label: 'Payouts and ID',
      icon: 'card',
      caption: stripeOn ? 'Payout setup and your ID check' : 'Available once card payments are switched on',
      ...(stripeOn
        ? {
            badge:
              mechanic.payouts === 'ready'
                ? { text: 'Ready', tone: 'good' as const }
                : { text: 'Not set up', tone: 'warn' as const },
          }
        : {}),
      open: { page: 'payouts' },
    },
    {
      label: 'Liability insurance',
      icon: 'shield',
      caption: 'Optional. Add or renew what operators see on your profile',
      open: { page: 'insurance' },
    },
  ];
}

function yourFlyingRows(who: Who): MenuRowData[] {
  return [
    {
      label: 'Your jobs',
      icon: 'clipboard',
      caption: 'Everything you have posted, live and closed',
      // A desk user's jobs tab is the desk; the jobs they posted have a tab of their own.
      open: { tab: who.desk ? 'mine' : 'jobs' },
    },
    {
      label: 'Aircraft',
      icon: 'plane',
      caption: 'Your fleet, and what is coming due on each tail',
      open: { tab: 'aircraft' },
    },
    {
      label: 'Payment methods',
      icon: 'card',
      caption: 'The card that pays each job when the work is signed off',
      open: { page: 'cards' },
    },
    ...(who.operator
      ? [
          {
            label: 'Maintenance spend',
            icon: 'receipt',
            caption: 'What the work cost, per job, with a CSV',
            open: { page: 'spend' },
          } satisfies MenuRowData,
        ]
      : []),
  ];
}

const HELP_ROWS: MenuRowData[] = [
  {
    label: 'Help and FAQ',
    icon: 'lifebuoy',
    caption: 'Answers, contact support, and ask us anything',
    open: { page: 'help' },
  },
  { label: 'How it works', icon: 'plane', caption: "The tutorial's steps, any time", open: { howto: true } },
  { label: 'Terms', icon: 'document', open: { site: '/terms' } },
  { label: 'Privacy', icon: 'document', open: { site: '/privacy' } },
];

const YOUR_DATA_ROWS: MenuRowData[] = [
  {
    label: 'Blocked people',
    icon: 'user',
    caption: "People you won't message or be matched with",
    open: { page: 'blocked' },
  },
  {
    label: 'Delete account',
    icon: 'alert',
    caption: 'Remove your sign-in, devices and alerts',
    open: { page: 'delete' },
  },
];

/** The menu's groups, in order, for the account (or for nobody yet). */
export function menuGroups(me: Me | null): MenuGroupData[] {
  const who = whoIs(me);
  const groups: MenuGroupData[] = [];
  if (who.desk) groups.push({ title: 'Running Quorvel', rows: deskRows(who) });
  groups.push({ title: 'Account', rows: accountRows(me, who) });
  if (me && who.mechanic) groups.push({ title: 'Work and money', rows: workAndMoneyRows(me) });
  else if (who.operator || who.desk) groups.push({ title: 'Your flying', rows: yourFlyingRows(who) });
  groups.push({ title: 'Help', rows: HELP_ROWS }, { title: 'Your data', rows: YOUR_DATA_ROWS });
  return groups;
}
