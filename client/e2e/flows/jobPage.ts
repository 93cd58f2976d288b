// Browser flows of the job page, the conversation and the mechanic profile against the fake
// service: an operator and a mechanic, each in a browser of their own, follow one job from first
// call to work under way; a message written offline waits and is sent when the connection
// returns; a photo is added and opens in the viewer; the mechanic's profile opens from the job.
// The screens are shown by the client's own view table on a small test page (the lists that open
// a job are other screens), and each state worth seeing goes through the look kit.
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { bandedPng } from '../../fake-service/state/jobSideRecords';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import { check, MECHANIC, OPERATOR, type Flow, type FlowContext, AFTER_A_POLL, newDevice } from '../flow';
import { look } from '../look';
import { testPage } from '../testPage';

const OPEN_JOB = 'job-aog-kapa';
const MATCHED_JOB = 'job-matched';
/** One poll of the job page, and a little for the answer and the drawing. */
/** Where the mechanic's device says it is: north of the airport, driving, then at the aircraft. */
const SETTING_OFF = { latitude: 39.66, longitude: -104.85, accuracy: 10 };
const DRIVING = { latitude: 39.655, longitude: -104.85, accuracy: 10 };
const AT_THE_AIRCRAFT = { latitude: 39.5702, longitude: -104.8494, accuracy: 8 };

/** Opens one job for an account, collecting the page's errors. */
export async function openJob(ctx: FlowContext, context: BrowserContext, email: string, job: string) {
  const { origin } = await testPage('e2e/pages/job');
  // The test page calls the service from its own origin.
  if (!ctx.service.options.origins.includes(origin)) ctx.service.options.origins.push(origin);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${origin}/?as=${encodeURIComponent(email)}&job=${job}`);
  return { page, errors };
}

export const statusPill = (page: Page, text: string) =>
  page.locator('.screen-head .status', { hasText: text });

export function noErrors(errors: string[], who: string): void {
  check(errors.length === 0, `${who}'s page errors: ${errors.join('; ')}`);
}

/** The mechanic's own browser, whose device shares a position. */
async function mechanicBrowser() {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
  // Location is allowed only when the mechanic sets off (as a phone asks at that moment), so the
  // automatic "on my way" of a matched job does not watch here.
  const context = await newDevice(browser, { geolocation: SETTING_OFF });
  return { browser, context };
}

export const JOB_PAGE_FLOWS: Flow[] = [
  {
    name: 'an operator and a mechanic follow one job from first call to work under way, each within one poll',
    async run(ctx) {
      const operator = await openJob(ctx, ctx.context, OPERATOR, OPEN_JOB);
      await operator.page.getByRole('heading', { name: 'N512QV' }).waitFor();
      await statusPill(operator.page, 'Submitted').waitFor();
      await look(operator.page, 'job-operator-open');

      const { browser, context } = await mechanicBrowser();
      try {
        const mechanic = await openJob(ctx, context, MECHANIC, OPEN_JOB);
        await mechanic.page.getByRole('button', { name: 'Accept this job' }).click();
        await mechanic.page.getByRole('button', { name: "I'm on my way" }).waitFor();
        await statusPill(operator.page, 'Matched').waitFor(AFTER_A_POLL);
        await operator.page.getByRole('region', { name: 'Your mechanic' }).getByText('Mia Torres').waitFor();
        await look(mechanic.page, 'job-mechanic-matched');

        await context.grantPermissions(['geolocation']);
        await mechanic.page.getByRole('button', { name: "I'm on my way" }).click();
        await mechanic.page.getByRole('button', { name: "I'm at the aircraft" }).waitFor();
        await statusPill(operator.page, 'En route').waitFor(AFTER_A_POLL);
        // The mechanic drives off, and the phone shares its position; the operator sees it come.
        await context.setGeolocation(DRIVING);
        await operator.page.locator('.approach .approach-miles').waitFor(AFTER_A_POLL);
        await operator.page.getByText(/Arriving in \d+ min, from their location/).waitFor(AFTER_A_POLL);
        await look(operator.page, 'job-operator-en-route', { exclude: ['.street-map-wrap'] });

        await context.setGeolocation(AT_THE_AIRCRAFT);
        await mechanic.page.getByRole('button', { name: "I'm at the aircraft" }).click();
        await mechanic.page.getByRole('button', { name: 'Take the arrival photo' }).waitFor();
        await statusPill(operator.page, 'In progress').waitFor(AFTER_A_POLL);
        await operator.page.getByRole('list').getByText('In progress').first().waitFor();
        await look(mechanic.page, 'job-mechanic-working');
        await look(operator.page, 'job-operator-working');

        const progress = ctx.service.requests.filter((r) => r.path === `/api/v1/jobs/${OPEN_JOB}/progress`);
        check(
          JSON.stringify(progress.map((r) => [(r.body as { status: string }).status, r.status])) ===
            JSON.stringify([
              ['EN_ROUTE', 204],
              ['IN_PROGRESS', 204],
            ]),
          `progress sent ${JSON.stringify(progress.map((r) => r.body))}`,
        );
        const start = progress[1]?.body as { position?: { latitude: number } };
        check(start.position?.latitude === AT_THE_AIRCRAFT.latitude, 'work started without the position');
        noErrors(mechanic.errors, 'the mechanic');
      } finally {
        await browser.close();
      }
      noErrors(operator.errors, 'the operator');
      await operator.page.close();
    },
  },
  {
    name: 'a message written offline shows as waiting and is sent when the connection returns',
    async run(ctx) {
      const { page, errors } = await openJob(ctx, ctx.context, OPERATOR, MATCHED_JOB);
      await page.getByRole('region', { name: 'Chat' }).getByRole('button').click();
      const input = page.getByRole('textbox', { name: 'Write a message' });
      await input.waitFor();
      await look(page, 'conversation');

      await ctx.context.setOffline(true);
      await input.fill('  Fuel truck is on its way too.  ');
      await page.getByRole('button', { name: 'Send' }).click();
      const bubble = page.locator('.bubble', { hasText: 'Fuel truck is on its way too.' });
      await bubble.getByText('Waiting to send').waitFor();
      await page.getByText('No connection. This will send when you are back.').waitFor();
      check((await bubble.getAttribute('class'))?.includes('pending'), 'the bubble is not marked pending');
      await look(page, 'conversation-offline');

      await ctx.context.setOffline(false);
      await page.getByText('Waiting to send').waitFor({ state: 'detached' });
      await bubble.locator('.bubble-when', { hasNotText: 'Waiting' }).waitFor();
      const sent = ctx.service.state.jobs
        .find((j) => j.id === MATCHED_JOB)
        ?.messages.filter((m) => m.body === 'Fuel truck is on its way too.');
      check(sent?.length === 1, `the service holds ${sent?.length} copies of the message`);

      await page.getByRole('button', { name: 'Back' }).click();
      await page.getByRole('heading', { name: 'N3141M' }).waitFor();
      await page.getByText('You: Fuel truck is on its way too.').waitFor();
      noErrors(errors, 'the operator');
      await page.close();
    },
  },
  {
    name: 'a photo is added, and the photos open in the viewer and step around',
    async run(ctx) {
      const { page, errors } = await openJob(ctx, ctx.context, OPERATOR, MATCHED_JOB);
      await page.getByRole('heading', { name: 'Photos' }).waitFor();
      await page.getByLabel('Photo to add').setInputFiles({
        name: 'cowling.png',
        mimeType: 'image/png',
        buffer: bandedPng(120, 90, [200, 90, 60]),
      });
      await page.locator('.photos > li').nth(2).waitFor();
      await look(page, 'job-photos');

      await page.getByRole('button', { name: 'Photo 1 of 3: Alternator and belt' }).click();
      const viewer = page.getByRole('dialog', { name: /^Photo \d of 3/ });
      await viewer.getByText('1 of 3 · Operator').waitFor();
      await look(page, 'photo-viewer');
      await page.keyboard.press('ArrowLeft');
      await viewer.getByText('3 of 3 · Operator').waitFor();
      await page.keyboard.press('Escape');
      await viewer.waitFor({ state: 'detached' });
      noErrors(errors, 'the operator');
      await page.close();
    },
  },
  {
    name: "the mechanic's profile opens from the job and back leads to the job",
    async run(ctx) {
      const { page, errors } = await openJob(ctx, ctx.context, OPERATOR, MATCHED_JOB);

      const card = page.getByRole('region', { name: 'Your mechanic' });
      // The same nine reviews her level page counts; Proven, not Top Rated.
      await card.getByText(/^4\.8 · 9 reviews · IA$/).waitFor();
      await card.getByRole('button', { name: 'Mia Torres' }).click();
      await page.getByRole('heading', { name: 'Mia Torres' }).waitFor();
      await page.getByRole('heading', { name: 'Recent reviews' }).waitFor();
      await look(page, 'mechanic-profile');
      await page.getByRole('button', { name: 'Back' }).click();
      await page.getByRole('heading', { name: 'N3141M' }).waitFor();
      noErrors(errors, 'the operator');
      await page.close();
    },
  },
];
