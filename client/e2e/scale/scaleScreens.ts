// The screens the scale benchmark opens, each as its user reaches it, with the request the screen
// polls (if it polls) and the list the board scrolls. Each opening ends when the screen's heading
// is up and it has stopped saying it is loading.
import type { Page } from 'playwright-core';
import { LIST_POLL_MS, LIVE_POLL_MS } from '../../src/core/api/polling';
import { CHAT_POLL_MS } from '../../src/job/conversation/chatTypes';
import { MECHANIC, OPERATOR, OWNER } from '../../fake-service/testing/testCalls';
import { GROWN } from '../../fake-service/testing/grow';
import type { FakeService } from '../../fake-service/http/server';
import { PASSWORD, signInThroughPage } from '../flow';

export interface ScaleScreen {
  name: string;
  /** Who opens it. */
  who: string;
  /** Where its page starts: the client, or the job test page at a job. */
  start: { client: true } | { job: string };
  /** Takes the started page to the step that opens the screen (the sign-in form filled in). */
  reach?(page: Page): Promise<void>;
  /** Opens the screen from there and waits until it is ready to read. */
  open(page: Page): Promise<void>;
  /** The address the screen asks again while it is open, and how often. */
  poll?: { path: RegExp; everyMs: number };
  /** The list the wheel scrolls, for the worst frame. */
  scroll?: string;
  /** Changes the stand-in's model before the poll is measured, so that the poll brings news. */
  change?(service: FakeService): void;
}

const heading = (page: Page, name: string | RegExp) =>
  page.getByRole('heading', { name, level: 1 }).first().waitFor({ timeout: 60_000 });

/** Waits until the screen has stopped saying it is loading or checking. */
const loaded = (page: Page) =>
  page.waitForFunction(
    () => !/Loading…|Checking…/.test(document.querySelector('main')?.textContent ?? 'Loading…'),
    undefined,
    { timeout: 60_000 },
  );

/** The sign-in form filled in, the button not pressed yet. */
async function signInFilled(page: Page, email: string): Promise<void> {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(PASSWORD);
}

async function signedIn(page: Page, email: string, home: string): Promise<void> {
  await signInThroughPage(page, email);
  await heading(page, home);
  await loaded(page);
}

/** Signing in, from the filled-in form to the home screen ready. */
async function signIn(page: Page, home: string): Promise<void> {
  await page.getByRole('button', { name: 'Sign in' }).click();
  await heading(page, home);
  await loaded(page);
}

/** A section of the desk, opened from the overview by the owner. */
function deskSection(screen: string, name: string): ScaleScreen {
  return {
    name: screen,
    who: OWNER,
    start: { client: true },
    reach: (page) => signedIn(page, OWNER, 'Dispatch desk'),
    async open(page) {
      await page.locator('.desk-nav').getByRole('button', { name, exact: true }).click();
      await heading(page, name);
      await loaded(page);
    },
  };
}

export const SCALE_SCREENS: readonly ScaleScreen[] = [
  {
    name: 'board list',
    who: MECHANIC,
    start: { client: true },
    reach: (page) => signInFilled(page, MECHANIC),
    open: (page) => signIn(page, 'Open jobs'),
    poll: { path: /^\/api\/v1\/jobs$/, everyMs: LIST_POLL_MS },
    scroll: 'main',
  },
  {
    name: 'board: poll with one job changed',
    who: MECHANIC,
    start: { client: true },
    reach: (page) => signInFilled(page, MECHANIC),
    open: (page) => signIn(page, 'Open jobs'),
    poll: { path: /^\/api\/v1\/jobs$/, everyMs: LIST_POLL_MS },
    change(service) {
      const job = service.store.state.jobs.find((j) => j.status === 'SUBMITTED');
      if (job) job.issue = `${job.issue} Changed.`;
    },
  },
  {
    name: 'chat',
    who: OPERATOR,
    start: { job: GROWN.chatJob },
    reach: (page) =>
      page.getByRole('region', { name: 'Chat' }).getByRole('button').first().waitFor({ timeout: 60_000 }),
    async open(page) {
      await page.getByRole('region', { name: 'Chat' }).getByRole('button').first().click();
      await page.locator('ol.chat li').first().waitFor({ timeout: 60_000 });
    },
    poll: { path: new RegExp(`^/api/v1/jobs/${GROWN.chatJob}/chat$`), everyMs: CHAT_POLL_MS },
  },
  {
    name: 'job photos',
    who: MECHANIC,
    start: { job: GROWN.photoJob },
    async open(page) {
      await page.getByRole('heading', { name: 'Photos' }).waitFor({ timeout: 60_000 });
      await page.locator('.photos > li').first().waitFor({ timeout: 60_000 });
    },
    poll: { path: new RegExp(`^/api/v1/jobs/${GROWN.photoJob}$`), everyMs: LIVE_POLL_MS },
  },
  {
    name: 'Your jobs',
    who: OPERATOR,
    start: { client: true },
    reach: (page) => signInFilled(page, OPERATOR),
    open: (page) => signIn(page, 'Your jobs'),
  },
  {
    name: 'desk job search',
    who: OWNER,
    start: { client: true },
    reach: (page) => signedIn(page, OWNER, 'Dispatch desk'),
    async open(page) {
      await page.getByRole('searchbox', { name: 'Find a job' }).fill('KAPA');
      await page.getByRole('searchbox', { name: 'Find a job' }).press('Enter');
      await page.locator('.desk-list-row').first().waitFor({ timeout: 60_000 });
    },
    poll: { path: /^\/api\/v1\/admin\/overview$/, everyMs: LIST_POLL_MS },
  },
  {
    name: 'desk overview',
    who: OWNER,
    start: { client: true },
    reach: (page) => signInFilled(page, OWNER),
    open: (page) => signIn(page, 'Dispatch desk'),
    poll: { path: /^\/api\/v1\/admin\/overview$/, everyMs: LIST_POLL_MS },
  },
  deskSection('audit', 'Audit trail'),
  deskSection('people', 'People'),
  deskSection('Business', 'Business'),
  {
    name: 'ledgers',
    who: MECHANIC,
    start: { client: true },
    async reach(page) {
      await signedIn(page, MECHANIC, 'Open jobs');
      await page.locator('.tabbar').getByRole('button', { name: 'Account', exact: true }).click();
      await heading(page, 'Settings');
      await page
        .locator('.menu-row')
        .filter({ hasText: /^Earnings/ })
        .first()
        .click();
      await heading(page, 'Earnings');
      await loaded(page);
    },
    async open(page) {
      await page.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
      await heading(page, 'Your earnings');
      await page.getByRole('table').waitFor({ timeout: 60_000 });
    },
  },
];

/** The answers the benchmark times, each asked as the user who reads it. */
export const SCALE_ROUTES: readonly { screen: string; path: string; who: string }[] = [
  { screen: 'board list', path: '/jobs', who: MECHANIC },
  { screen: 'chat', path: `/jobs/${GROWN.chatJob}/chat`, who: OPERATOR },
  { screen: 'chat', path: `/jobs/${GROWN.chatJob}`, who: OPERATOR },
  { screen: 'job photos', path: `/jobs/${GROWN.photoJob}`, who: MECHANIC },
  { screen: 'job photos', path: `/jobs/${GROWN.photoJob}/photos`, who: MECHANIC },
  { screen: 'desk overview', path: '/admin/overview', who: OWNER },
  { screen: 'desk overview', path: '/admin/overview?tab=all&r=5&q=3', who: OWNER },
  { screen: 'audit', path: '/admin/audit', who: OWNER },
  { screen: 'people', path: '/admin/people', who: OWNER },
  { screen: 'people', path: '/admin/people?q=alex', who: OWNER },
  { screen: 'Business', path: '/admin/metrics', who: OWNER },
  { screen: 'Business', path: '/admin/money', who: OWNER },
  { screen: 'ledgers', path: '/me/earnings/ledger', who: MECHANIC },
  { screen: 'ledgers', path: '/me/spend/ledger', who: OPERATOR },
];
