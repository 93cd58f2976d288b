// The mechanic's arrival at the aircraft with location allowed but no position coming, then the
// close-out, by Tab and Enter alone, with what is read out and where the focus is checked at each
// step: the search for a position is said at once, its failure once (in a live region already on
// the page), the button to try again keeps the focus, and the close-out's button is reached and
// says what it waits for before the statement is ticked.
import type { BrowserContext, Page } from 'playwright-core';
import { check, MECHANIC, type Flow, type FlowContext, afterTimer, newDevice } from '../flow';
import { expectFocusOn, tabTo, typeHere } from '../keyboard';
import { look } from '../look';
import { testPage } from '../testPage';
import { noErrors, openJob, statusPill } from './jobPage';

const JOB = 'job-matched';
const NO_POSITION =
  "This device could not find its location. Starting work needs your location, once, to show the operator you're at the aircraft.";

/**
 * The page's geolocation, standing in for a device that finds no position: a watch gets nothing
 * until `__placeDevice` is called, and reports a time-out after the time it was given, as a real
 * one does. Written as text: the test build names inner functions through a helper the page lacks.
 */
const DEVICE_WITHOUT_POSITION = `(() => {
  const watches = new Map();
  let next = 1;
  let position = null;
  const timeOut = { code: 3, PERMISSION_DENIED: 1, POSITION_UNAVAILABLE: 2, TIMEOUT: 3, message: 'Timeout expired' };
  const geolocation = {
    watchPosition(onPosition, onError, options) {
      const id = next++;
      const watch = { onPosition, timer: undefined };
      watches.set(id, watch);
      if (position) setTimeout(() => watches.has(id) && onPosition(position), 0);
      else if (options && Number.isFinite(options.timeout))
        watch.timer = setTimeout(() => watches.has(id) && onError && onError(timeOut), options.timeout);
      return id;
    },
    clearWatch(id) {
      clearTimeout(watches.get(id)?.timer);
      watches.delete(id);
    },
    getCurrentPosition(onPosition, onError) {
      if (position) setTimeout(() => onPosition(position), 0);
      else if (onError) setTimeout(() => onError(timeOut), 0);
    },
  };
  Object.defineProperty(Navigator.prototype, 'geolocation', { get: () => geolocation, configurable: true });
  window.__placeDevice = (latitude, longitude) => {
    position = {
      coords: { latitude, longitude, accuracy: 8, altitude: null, altitudeAccuracy: null, heading: null, speed: null },
      timestamp: Date.now(),
    };
    for (const watch of watches.values()) {
      clearTimeout(watch.timer);
      watch.onPosition(position);
    }
  };
})();`;

/** The texts of the page's live regions that hold words. */
const spoken = (page: Page) =>
  page
    .locator('[role="status"], [role="alert"], [aria-live]:not([aria-live="off"])')
    .evaluateAll((regions) => regions.map((r) => (r.textContent ?? '').trim()).filter((t) => t !== ''));

async function deviceWithoutPosition(ctx: FlowContext): Promise<BrowserContext> {
  const browser = ctx.context.browser();
  check(browser !== null, 'the flow has no browser');
  const context = await newDevice(browser);
  await context.addInitScript({ content: DEVICE_WITHOUT_POSITION });
  return context;
}

export const KEYBOARD_ARRIVAL_FLOWS: Flow[] = [
  {
    name: 'a mechanic whose device finds no position hears it looked for at once and its failure once, then closes out by keyboard',
    async run(ctx) {
      const context = await deviceWithoutPosition(ctx);
      try {
        const { origin } = await testPage('e2e/pages/job');
        await context.grantPermissions(['geolocation'], { origin });
        const { page, errors } = await openJob(ctx, context, MECHANIC, JOB);
        await page.getByRole('heading', { level: 1, name: /^N3141M/ }).waitFor();
        const step = page.locator('.next-step');
        const notice = page.locator('.outcome-region').first();
        // The regions that speak are on the page before anything is said.
        check((await notice.count()) === 1, 'the notice region is not on the page before it speaks');
        const finding = step.getByRole('status');

        await tabTo(page, page.getByRole('button', { name: "I'm on my way" }), "I'm on my way", { max: 60 });
        await page.keyboard.press('Enter');
        const atTheAircraft = page.getByRole('button', { name: "I'm at the aircraft" });
        await expectFocusOn(page, atTheAircraft, 'on my way');
        // Sharing the position on the way: its watch finds nothing either.
        await tabTo(page, page.getByRole('button', { name: 'Share my location' }), 'Share my location', {
          max: 60,
        });
        await page.keyboard.press('Enter');
        await expectFocusOn(page, page.getByRole('button', { name: 'Starting…' }), 'sharing starts');
        await tabTo(page, atTheAircraft, "back to I'm at the aircraft", { back: true, max: 60 });

        // Pressed: the search is said at once, and the button, busy, keeps the focus.
        await page.keyboard.press('Enter');
        await finding.getByText('Finding you…', { exact: true }).waitFor();
        await expectFocusOn(page, step.locator('button.primary[aria-busy="true"]'), 'looking for a position');
        await look(page, 'keyboard-arrival-finding');

        // After 15 s, one line in the notice's region, and the focus where the mechanic tries again.
        await notice.getByText(NO_POSITION, { exact: true }).waitFor(afterTimer(15_000));
        await expectFocusOn(page, atTheAircraft, 'no position came');
        check((await finding.textContent()) === '', 'the search is still said after it failed');
        await look(page, 'keyboard-arrival-no-position');

        // The live share gives up too (its watch's own time-out); it says nothing the page has said.
        await page.getByRole('button', { name: 'Share my location' }).waitFor(afterTimer(30_000));
        const said = (await spoken(page)).filter((text) => text.includes('could not find its location'));
        check(
          JSON.stringify(said) === JSON.stringify([NO_POSITION]),
          `the failure was said ${said.length} times: ${said.join(' | ')}`,
        );

        // At the aircraft with a position: work starts, and the next step has the focus.
        await page.evaluate('window.__placeDevice(39.5701, -104.8493)');
        await page.keyboard.press('Enter');
        await statusPill(page, 'In progress').waitFor();
        const file = page.getByRole('button', { name: 'File the completion summary' });
        await expectFocusOn(page, file, 'work started');

        // The close-out: its heading takes the focus and shows it.
        await page.keyboard.press('Enter');
        const head = page.getByRole('heading', { level: 1, name: 'Close out N3141M' });
        await expectFocusOn(page, head, 'the close-out opened');
        const mark = await head.evaluate((el) => getComputedStyle(el).textDecorationLine);
        check(mark.includes('underline'), `the focused heading shows no mark (${mark})`);
        await tabTo(page, page.getByRole('textbox', { name: 'Work performed' }), 'Work performed');
        await typeHere(page, 'Replaced the alternator belt and checked the output.');

        // The button is reached before the statement is ticked, and says what it waits for.
        const closeOut = page.getByRole('button', { name: 'Close out job' });
        await tabTo(page, closeOut, 'Close out job', { max: 60 });
        const waits = await closeOut.evaluate((el) => [
          el.getAttribute('aria-disabled'),
          document.getElementById(el.getAttribute('aria-describedby') ?? '')?.textContent,
        ]);
        check(
          JSON.stringify(waits) === JSON.stringify(['true', 'Tick the statement above to close out.']),
          `the waiting button reads ${JSON.stringify(waits)}`,
        );
        await page.keyboard.press('Enter');
        await look(page, 'keyboard-close-out-waiting');
        const statement = page.getByRole('checkbox', { name: /I performed or supervised this work/ });
        await tabTo(page, statement, 'the statement', { back: true });
        await page.keyboard.press('Space');
        await tabTo(page, closeOut, 'Close out job');
        check(
          !ctx.service.requests.some(
            (r) => r.method === 'POST' && r.path === `/api/v1/jobs/${JOB}/close-out`,
          ),
          'a close-out was sent before the statement was ticked',
        );
        await page.keyboard.press('Enter');

        // Filed: the job's page again, its heading holding the focus.
        await expectFocusOn(page, page.getByRole('heading', { level: 1, name: /^N3141M/ }), 'closed out');
        await statusPill(page, 'Complete').waitFor();
        await look(page, 'keyboard-closed-out');
        noErrors(errors, 'the mechanic');
      } finally {
        await context.close();
      }
    },
  },
];
