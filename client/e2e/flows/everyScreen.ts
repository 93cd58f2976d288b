// A sweep of the whole client, one flow per kind of user: every tab, every row of that user's
// settings menu, every desk section, the how-it-works page, the ledgers, the aircraft page and a
// job page are opened and waited for by their heading. Screens whose look another flow already
// keeps are only opened here; the others are looked at (both themes, three widths, axe).
import type { Page } from 'playwright-core';
import { DEVELOPER, OWNER } from '../../fake-service/testing/testCalls';
import {
  ADMIN,
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  type Flow,
  type FlowContext,
} from '../flow';
import { look } from '../look';

/** One stop of a sweep: what to press, the page heading it leads to, and the look to keep. */
interface Stop {
  /** The tab pressed, the settings row (by the start of its name) pressed from the menu, or the desk section. */
  open: { tab: string } | { row: string } | { desk: string };
  heading: string;
  /** Kept under this name when no other flow keeps the screen's look. */
  look?: string;
}

const heading = (page: Page, name: string) =>
  page.getByRole('heading', { name, exact: true, level: 1 }).first().waitFor();

/** Waits until the screen has stopped saying it is loading or checking. */
const loaded = (page: Page) =>
  page.waitForFunction(() => !/Loading…|Checking…/.test(document.querySelector('main')?.textContent ?? ''));

async function openAccount(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Account', exact: true }).click();
  await heading(page, 'Settings');
}

async function visit(page: Page, stop: Stop): Promise<void> {
  if ('tab' in stop.open) {
    await page.locator('.tabbar').getByRole('button', { name: stop.open.tab, exact: true }).click();
  } else if ('row' in stop.open) {
    await openAccount(page);
    await page
      .locator('.menu-row')
      .filter({ hasText: new RegExp(`^${stop.open.row}`) })
      .first()
      .click();
  } else {
    await page.locator('.desk-nav').getByRole('button', { name: stop.open.desk, exact: true }).click();
  }
  await heading(page, stop.heading);
  if (stop.look) {
    await loaded(page);
    await look(page, stop.look);
  }
}

/** The ledger behind a money page of the settings menu. */
async function visitLedger(page: Page, row: string, title: string): Promise<void> {
  await visit(page, { open: { row }, heading: row });
  await page.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
  await heading(page, title);
  await page.getByRole('table').waitFor();
}

/** Signs in, waits for the home tab, visits every stop, and checks the page raised no error. */
async function sweep(
  ctx: FlowContext,
  email: string,
  home: string,
  stops: Stop[],
  more?: (page: Page) => Promise<void>,
): Promise<void> {
  const { page, errors } = await clientPage(ctx);
  await page.setViewportSize({ width: 1280, height: 900 });
  await signInThroughPage(page, email);
  await heading(page, home);
  for (const stop of stops) await visit(page, stop);
  if (more) await more(page);
  check(errors.length === 0, `page errors: ${errors.join('; ')}`);
  await page.close();
}

const HELP_STOPS: Stop[] = [
  { open: { row: 'Help and FAQ' }, heading: 'Help and FAQ' },
  { open: { row: 'How it works' }, heading: 'How it works' },
  { open: { row: 'Blocked people' }, heading: 'Blocked people' },
  { open: { row: 'Delete account' }, heading: 'Delete account' },
];

const ACCOUNT_STOPS: Stop[] = [
  { open: { row: 'Profile' }, heading: 'Profile' },
  { open: { row: 'Sign-in and security' }, heading: 'Sign-in and security' },
  { open: { row: 'Appearance' }, heading: 'Appearance' },
];

/** The rows of the flying group an operator and a desk user share. */
const FLYING_STOPS: Stop[] = [
  { open: { row: 'Your jobs' }, heading: 'Your jobs' },
  { open: { row: 'Aircraft' }, heading: 'Your aircraft' },
  { open: { row: 'Payment methods' }, heading: 'Payment methods' },
];

/** Every desk section an admin sees; the owner sees Business besides. */
const DESK_STOPS: Stop[] = [
  { open: { desk: 'People' }, heading: 'People' },
  { open: { desk: 'Invite mechanics' }, heading: 'Invite mechanics' },
  { open: { desk: 'Reports' }, heading: 'Reports' },
  { open: { desk: 'Questions' }, heading: 'Questions' },
  { open: { desk: 'Levels' }, heading: 'Levels' },
  { open: { desk: 'Audit trail' }, heading: 'Audit trail' },
  { open: { desk: 'Configuration' }, heading: 'Configuration' },
  { open: { desk: 'Overview' }, heading: 'Dispatch desk' },
];

export const EVERY_SCREEN_FLOWS: Flow[] = [
  {
    name: 'a mechanic opens every tab and every page of the settings menu',
    run: (ctx) =>
      sweep(
        ctx,
        MECHANIC,
        'Open jobs',
        [
          { open: { tab: 'Activity' }, heading: 'Activity', look: 'activity-mechanic' },
          { open: { tab: 'Account' }, heading: 'Settings', look: 'settings-menu-mechanic' },
          ...ACCOUNT_STOPS,
          { open: { row: 'Availability' }, heading: 'Availability', look: 'settings-availability' },
          { open: { row: 'Job alerts' }, heading: 'Job alerts' },
          { open: { row: 'Work you take' }, heading: 'Work you take' },
          {
            open: { row: 'Ratings and qualifications' },
            heading: 'Ratings and qualifications',
            look: 'settings-ratings',
          },
          { open: { row: 'Your work' }, heading: 'Open jobs' },
          { open: { row: 'Level and rating' }, heading: 'Level and rating' },
          { open: { row: 'Earnings' }, heading: 'Earnings' },
          { open: { row: 'Payouts and ID' }, heading: 'Payouts and ID', look: 'settings-payouts' },
          { open: { row: 'Liability insurance' }, heading: 'Liability insurance' },
          ...HELP_STOPS.map((stop) =>
            stop.heading === 'Delete account' ? { ...stop, look: 'settings-delete' } : stop,
          ),
        ],
        (page) => visitLedger(page, 'Earnings', 'Your earnings'),
      ),
  },
  {
    name: 'an operator opens every tab, every page of the settings menu and a job',
    run: (ctx) =>
      sweep(
        ctx,
        OPERATOR,
        'Your jobs',
        [
          { open: { tab: 'Activity' }, heading: 'Activity' },
          { open: { tab: 'Account' }, heading: 'Settings' },
          ...ACCOUNT_STOPS,
          { open: { row: 'Alerts' }, heading: 'Alerts', look: 'settings-alerts' },
          ...FLYING_STOPS,
          { open: { row: 'Maintenance spend' }, heading: 'Maintenance spend' },
          ...HELP_STOPS,
        ],
        async (page) => {
          await visitLedger(page, 'Maintenance spend', 'Maintenance spend');
          await page.locator('.tabbar').getByRole('button', { name: 'Your jobs', exact: true }).click();
          await heading(page, 'Your jobs');
          const card = page.locator('ul.jobs li').first().getByRole('button').first();
          const tail = ((await card.textContent()) ?? '').trim();
          await card.click();
          await heading(page, tail);
        },
      ),
  },
  {
    name: 'an admin opens every tab, every desk section and every page of the settings menu',
    run: (ctx) =>
      sweep(ctx, ADMIN, 'Dispatch desk', [
        ...DESK_STOPS,
        { open: { tab: 'Your jobs' }, heading: 'Your jobs', look: 'desk-your-jobs' },
        { open: { tab: 'Activity' }, heading: 'Activity', look: 'activity-desk' },
        { open: { tab: 'Account' }, heading: 'Settings', look: 'settings-menu-desk' },
        { open: { row: 'Configuration' }, heading: 'Configuration' },
        { open: { row: 'Dispatch desk' }, heading: 'Dispatch desk' },
        { open: { row: 'People' }, heading: 'People' },
        { open: { row: 'Audit trail' }, heading: 'Audit trail' },
        ...ACCOUNT_STOPS,
        { open: { row: 'Alerts' }, heading: 'Alerts' },
        ...FLYING_STOPS,
        ...HELP_STOPS,
      ]),
  },
  {
    name: "the owner opens the business section and the owner's settings menu",
    run: (ctx) =>
      sweep(ctx, OWNER, 'Dispatch desk', [
        { open: { desk: 'Business' }, heading: 'Business' },
        { open: { tab: 'Account' }, heading: 'Settings', look: 'settings-menu-owner' },
        { open: { row: 'Business' }, heading: 'Business' },
      ]),
  },
  {
    name: 'the developer opens every tab and every page of the settings menu',
    run: (ctx) =>
      sweep(ctx, DEVELOPER, 'System status', [
        { open: { tab: 'Activity' }, heading: 'Activity' },
        { open: { tab: 'Account' }, heading: 'Settings', look: 'settings-menu-developer' },
        ...ACCOUNT_STOPS,
        ...HELP_STOPS,
      ]),
  },
];
