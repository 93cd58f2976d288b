// Browser flows of the job form against the fake service: an operator fills the form while its
// look-ups answer (one of them late, which must not win over a newer one), meets each rule that
// stops a submit and the service's own refusals, posts, and lands on the new job, which the
// seeded mechanic then finds on the board; a post that needs a card hold opens its page through
// the platform's opener before the job opens, and a page that fails to open leaves a notice with
// the link on the new job. Screenshots of each state, in both themes at three widths, with axe.
import type { Page } from 'playwright-core';
import { SEED_MFA_CODE } from '../../fake-service/state/seed';
import { openStepAddress } from '../../fake-service/state/providerSteps';
import { callService, signInToService } from '../../fake-service/testing/testCalls';
import {
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  TWO_STEP_OPERATOR,
  type Flow,
  type FlowContext,
} from '../flow';
import { look } from '../look';

const KBJC = { latitude: 39.9088, longitude: -105.1172 };
/** The map library's canvas draws tiles; its own markup is not the form's. */
const LOOK = { exclude: ['.maplibregl-canvas'] };

/** A control by its role and the start of its name (a field's name carries its hint after it). */
const named = (page: Page, role: 'textbox' | 'combobox' | 'checkbox' | 'radio', label: string) =>
  page.getByRole(role, { name: new RegExp(`^${label.replace(/[()?.]/g, '\\$&')}`) });

const postButton = (page: Page) => page.getByRole('button', { name: 'Post to the board' });

async function openForm(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Post an AOG' }).click();
  await page.getByRole('heading', { name: 'Post an AOG' }).waitFor();
}

/** The device's calendar date, days from today. */
const dayFromToday = (page: Page, days: number) =>
  page.evaluate((offset) => {
    const d = new Date();
    d.setDate(d.getDate() + offset);
    return [d.getFullYear(), d.getMonth() + 1, d.getDate()].map((n) => String(n).padStart(2, '0')).join('-');
  }, days);

/** Submits and waits for the message under its field and the form's own line. */
async function refusedWith(page: Page, message: string): Promise<void> {
  await postButton(page).click();
  await page.getByText(message, { exact: true }).waitFor();
  await page.locator('.job-form-foot .error', { hasText: 'Some fields need fixing.' }).waitFor();
}

async function fillBasics(page: Page, airport: string): Promise<void> {
  await named(page, 'textbox', 'Tail number').fill('N208KC');
  await named(page, 'combobox', 'Airport').fill(airport);
  await named(page, 'textbox', 'Aircraft type').fill('Cessna 208B Grand Caravan');
  await named(page, 'textbox', "What's wrong?").fill('Prop de-ice boot delaminating on blade 2.');
  await named(page, 'textbox', 'Contact phone').fill('720 555 0142');
}

/** The card-hold page the service handed out for the job. */
const cardHoldPage = (ctx: FlowContext, jobId: string) =>
  openStepAddress(ctx.service.store, ctx.service.origin, 'card-hold', jobId);

function lastJobPost(ctx: FlowContext) {
  return ctx.service.requests.filter((r) => r.method === 'POST' && r.path === '/api/v1/jobs').at(-1);
}

async function mechanicBoard(ctx: FlowContext): Promise<{ id: string; tail: string; airport: string }[]> {
  const token = await signInToService(ctx.service, MECHANIC, 'Quorvel on this device');
  return (await callService(ctx.service, 'GET', '/api/v1/jobs', { token })).body.data as {
    id: string;
    tail: string;
    airport: string;
  }[];
}

/** A page that records what the browser's opener is handed, and whether the job had opened by then. */
async function recordingPage(ctx: FlowContext): Promise<{ page: Page; errors: string[] }> {
  const page = await ctx.context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    const w = window as unknown as { __opened: { url: string; on: string }[]; __refuseOpen: boolean };
    w.__opened = [];
    w.__refuseOpen = false;
    window.open = (url?: string | URL) => {
      if (w.__refuseOpen) throw new Error('The opener refused.');
      w.__opened.push({ url: String(url), on: document.querySelector('h1')?.textContent ?? '' });
      return null;
    };
  });
  await page.goto(`${ctx.origin}/`);
  return { page, errors };
}

const opened = (page: Page) =>
  page.evaluate(() => (window as unknown as { __opened: { url: string; on: string }[] }).__opened);

async function signInWithoutCard(page: Page): Promise<void> {
  await signInThroughPage(page, TWO_STEP_OPERATOR);
  await page.getByLabel('Authentication code').fill(SEED_MFA_CODE);
  await page.getByRole('button', { name: 'Verify' }).click();
  await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
}

export const POST_JOB_FLOWS: Flow[] = [
  {
    name: 'an operator fills the job form with look-ups, meets each submit rule, posts and the mechanic sees the job',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      // The point of KASE answers only once the operator has moved on to KBJC.
      let release!: () => void;
      const late = new Promise<void>((done) => (release = done));
      await page.route(/\/api\/v1\/airports\?point=KASE$/, async (route) => {
        await late;
        await route.continue();
      });
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      await openForm(page);
      check(
        (await named(page, 'textbox', 'Contact name').inputValue()) === 'Omar Haddad',
        'the contact name does not start from the account',
      );
      await look(page, 'job-form-start', LOOK);

      // The registry fills the empty aircraft type and says where it came from.
      await named(page, 'textbox', 'Tail number').fill('n-512 qv');
      await page
        .getByText('FAA registry: Cessna 172S · 2016 · Lycoming IO-360-L2A.', { exact: false })
        .waitFor();
      const type = await named(page, 'textbox', 'Aircraft type').inputValue();
      check(type === 'Cessna 172S', `the aircraft type reads ${type}`);

      // Aspen: nobody has joined near it; its point is held back.
      const airport = named(page, 'combobox', 'Airport');
      await airport.fill('KASE');
      await page.getByText('No mechanics have joined near KASE yet.', { exact: false }).waitFor();
      // Broomfield, answered at once; then Aspen's late point arrives and must change nothing.
      await airport.fill('KBJC');
      await page.getByText('Until you do, the middle of KBJC stands in.', { exact: false }).waitFor();
      check(
        (await page.getByText('No mechanics have joined near', { exact: false }).count()) === 0,
        'the no-mechanics hint stayed for another airport',
      );
      const lateAnswer = page.waitForResponse((r) => r.url().endsWith('/airports?point=KASE'));
      release();
      await lateAnswer;
      await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
      );
      await page.locator('.pin-picker-map canvas').waitFor();
      const map = page.locator('.pin-picker-map');
      await map.scrollIntoViewIfNeeded();
      const box = await map.boundingBox();
      check(box, 'the pin picker has no map');
      // A tap a little off the middle (the middle holds the pin itself) drops the pin there.
      await map.click({ position: { x: box.width / 2 + 60, y: box.height / 2 + 40 } });
      await page.getByText("Pin dropped. Your mechanic's directions and map go to it.").waitFor();

      // Rule 1: the planned days, refused by the date inputs' own check.
      await named(page, 'radio', 'Scheduling ahead').check();
      const from = page.locator('input[name="wantedFrom"]');
      const to = page.locator('input[name="wantedTo"]');
      await from.fill(await dayFromToday(page, -1));
      await refusedWith(page, 'That day has passed. Choose today or a later day.');
      await from.fill(await dayFromToday(page, 3));
      await to.fill(await dayFromToday(page, 2));
      await refusedWith(page, 'The last day cannot be before the first day.');
      await to.fill('');
      // Back to grounded now: the days stay held and are sent, but no longer checked.
      await named(page, 'radio', 'Grounded now').check();

      // Rules 2 and 3: covered work needs a seat count, then the supervision statement.
      await named(page, 'checkbox', 'This aircraft is flown under Part 135').check();
      await refusedWith(page, 'Say how many passenger seats the aircraft has.');
      await named(page, 'combobox', 'Passenger seats').selectOption('TEN_OR_MORE');
      await refusedWith(
        page,
        'This aircraft is maintained under your own program, so an outside mechanic can only work under your manual and supervision. Confirm that to post, or call our dispatch desk.',
      );
      await named(page, 'checkbox', 'The work will be done under our maintenance manual').check();

      // The service's own refusal: what's wrong and the phone are missing.
      await postButton(page).click();
      await page.getByText("Say what's wrong.").waitFor();
      await page.getByText('Enter a phone number the mechanic can call.').waitFor();
      check(
        (await named(page, 'textbox', "What's wrong?").getAttribute('aria-invalid')) === 'true',
        'the refused field is not marked so',
      );
      await look(page, 'job-form-refused', LOOK);

      await named(page, 'textbox', "What's wrong?").fill('Left magneto drop over 200 rpm on run-up.');
      await named(page, 'textbox', 'Contact phone').fill(' 303 555 0199 ');
      await named(page, 'textbox', 'Operator or company (optional)').fill(' Front Range Charter ');
      await named(page, 'textbox', 'Budget (optional, USD)').fill('450');
      await page
        .getByText("You'll pay $504.00 in all, our service fee included.", { exact: false })
        .waitFor();
      check(
        await named(page, 'radio', 'The first qualified mechanic').isChecked(),
        'the first mechanic is not chosen',
      );
      await look(page, 'job-form-filled', LOOK);

      const answered = page.waitForResponse(
        (r) => r.url().endsWith('/api/v1/jobs') && r.request().method() === 'POST',
      );
      await postButton(page).click();
      const answer = await answered;
      check(answer.status() === 201, `the post answered ${answer.status()}: ${await answer.text()}`);
      await page.locator('main.job-page').waitFor();
      const posted = lastJobPost(ctx);
      check(posted?.status === 201, `the post answered ${posted?.status}`);
      const body = posted.body as Record<string, unknown>;
      check(
        body.tailNumber === 'N-512 QV' && body.airportCode === 'KBJC' && body.urgency === 'GROUNDED_NOW',
        `the post sent ${JSON.stringify(body)}`,
      );
      check(body.wantedFrom === (await dayFromToday(page, 3)), 'the held first day was not sent');
      check(body.part135 === true && body.passengerSeats === 'TEN_OR_MORE', 'the covered work was not sent');
      const lat = Number(body.aircraftLat);
      const lng = Number(body.aircraftLng);
      check(
        Math.abs(lat - KBJC.latitude) < 0.02 && Math.abs(lng - KBJC.longitude) < 0.02,
        `the pin is at ${lat}, ${lng}, not at KBJC: a late answer moved the map`,
      );
      const stored = await page.evaluate(() => localStorage.getItem('quorvel.postContact'));
      check(
        stored === JSON.stringify({ contactPhone: '303 555 0199', operatorName: 'Front Range Charter' }),
        `the contact remembered is ${stored}`,
      );

      // The other side: the seeded mechanic finds the new job on the board.
      const job = ctx.service.state.jobs.at(-1)!;
      const board = await mechanicBoard(ctx);
      const row = board.find((j) => j.id === job.id);
      check(row?.airport === 'KBJC', `the mechanic's board holds ${JSON.stringify(row)}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a post that needs a card hold opens its page through the opener before the new job opens',
    async run(ctx) {
      const { page, errors } = await recordingPage(ctx);
      await signInWithoutCard(page);
      await openForm(page);
      await fillBasics(page, 'KAPA');
      await postButton(page).click();
      await page.locator('main.job-page').waitFor();
      const job = ctx.service.state.jobs.at(-1)!;
      const handed = await opened(page);
      check(
        JSON.stringify(handed) === JSON.stringify([{ url: cardHoldPage(ctx, job.id), on: 'Post an AOG' }]),
        `the opener was handed ${JSON.stringify(handed)}`,
      );
      check(
        (await page.locator('.card-hold-notice').count()) === 0,
        'a notice shows although the page opened',
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a card-hold page that fails to open still leads to the posted job, with a notice and the link',
    async run(ctx) {
      const { page, errors } = await recordingPage(ctx);
      await signInWithoutCard(page);
      await openForm(page);
      await fillBasics(page, 'KAPA');
      await page.evaluate(() => ((window as unknown as { __refuseOpen: boolean }).__refuseOpen = true));
      await postButton(page).click();
      await page.locator('main.job-page').waitFor();
      await page
        .getByText('Your job is posted, but the page for the hold on your card did not open.', {
          exact: false,
        })
        .waitFor();
      await look(page, 'job-form-card-hold-notice', LOOK);
      await page.evaluate(() => ((window as unknown as { __refuseOpen: boolean }).__refuseOpen = false));
      await page.getByRole('button', { name: 'Open the card-hold page' }).click();
      await page.locator('.card-hold-notice').waitFor({ state: 'detached' });
      const job = ctx.service.state.jobs.at(-1)!;
      const handed = await opened(page);
      check(
        JSON.stringify(handed) === JSON.stringify([{ url: cardHoldPage(ctx, job.id), on: job.tail }]),
        `the opener was handed ${JSON.stringify(handed)}`,
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
