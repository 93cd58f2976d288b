// One job's whole life through the built client only, three people each on a device of their own:
// the owner at the desk sets the turboprop service fee; a new operator signs up, posts a Caravan and
// places the card hold on the card page; a mechanic answers with a quote, is chosen, goes, arrives,
// takes the arrival photo, asks for more with a part, chats and closes out; the operator pays on the
// pay page and both rate; the desk reads the job and the audit trail; the mechanic reads the
// earnings, the ledger's CSV and the level page. What one side did is checked on the others' pages.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { BrowserContext, Locator, Page, Request } from 'playwright-core';
import { deployDir, readDeployment } from '../../deployment';
import { OWNER } from '../../fake-service/testing/testCalls';
import { startTileServer } from '../../tile-service/tileServer';
import {
  answerConfirmation,
  check,
  clientPage,
  MECHANIC,
  screenshot,
  signInThroughPage,
  type Flow,
  type FlowContext,
  AFTER_A_POLL,
  newDevice,
  STATE_LIMIT_MS,
} from '../flow';
import { closeOut, finishProviderPage, focusBack } from './jobMoney';
import { look } from '../look';
import { formatMoney } from '../../src/ui/format/money';
import { fillCaravanPost, rateEachOther } from './jobRoad';
import { PAID_ASK_CANCELLED } from './paidAskCancelled';

const TAIL = 'N208WL';
const PHONE = '303 555 0147';
/** The phone as typed, as a US number is shown. */
const SHOWN_PHONE = '(303) 555-0147';
const NEW_FEE_PCT = '14';
const EXTRA_PARTS = 60;
/** The operator's second job, the one after her first paid one. */
const REBOOKED_TAIL = 'N208WM';
/** The first-rebooking promotion, in percent of labour and call-out, as the service starts. */
const REBOOK_PCT = 10;
/** An hour more at the rate the ask form starts with. */
const EXTRA_LABOUR = 125;
const AT_HOME = { latitude: 39.66, longitude: -104.85, accuracy: 10 };
const AT_THE_AIRCRAFT = { latitude: 39.5702, longitude: -104.8494, accuracy: 8 };
const PHOTO = {
  name: 'arrival.png',
  mimeType: 'image/png',
  buffer: Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
    'base64',
  ),
};

type Opened = { page: Page; errors: string[] };

const TILES_ORIGIN = new URL(readDeployment(join(deployDir, 'loopback.json')).tileServer).origin;
const TILES_PORT = Number(new URL(TILES_ORIGIN).port);

/** Each page's base map tiles asked for and not yet answered. */
const tilesPending = new WeakMap<Page, Set<Request>>();

function countTiles(page: Page): void {
  const pending = new Set<Request>();
  tilesPending.set(page, pending);
  const isTile = (request: Request) => request.url().startsWith(TILES_ORIGIN);
  page.on('request', (request) => isTile(request) && pending.add(request));
  page.on('requestfinished', (request) => pending.delete(request));
  page.on('requestfailed', (request) => pending.delete(request));
}

/** Every map on the page has its canvas and has drawn the tiles it asked for, a frame ago. */
async function mapsDrawn(page: Page): Promise<void> {
  await page.waitForFunction(
    () =>
      document.querySelectorAll('.maplibregl-canvas').length > 0 &&
      document.querySelectorAll('.maplibregl-map .maplibregl-ctrl-attrib').length > 0,
  );
  const pending = tilesPending.get(page);
  const frame = () =>
    page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await frame();
  for (let waited = 0; pending && pending.size > 0; waited += 1) {
    check(waited * 50 < STATE_LIMIT_MS, `${pending.size} base map tiles were never answered`);
    await page.waitForTimeout(50);
  }
  await frame();
}

const statusPill = (page: Page, text: string) => page.locator('.screen-head .status', { hasText: text });
const money = (text: string | null) => /\$[\d,]+(\.\d\d)?/.exec(text ?? '')?.[0] ?? '';
const dollars = (text: string) => Number(text.replace(/[$,]/g, ''));
/** The service fee on a price, to the cent: on labour and call-out, never on the parts in it. */
const feeOn = (price: number, parts = 0) => Math.round((price - parts) * Number(NEW_FEE_PCT)) / 100;
/** A price with the service fee on top. */
const withFee = (price: number, parts = 0) => Math.round((price + feeOn(price, parts)) * 100) / 100;

async function device(ctx: FlowContext, options = {}): Promise<BrowserContext> {
  const browser = ctx.context.browser();
  check(browser, 'no browser to open another device on');
  return newDevice(browser, options);
}

async function signedIn(ctx: FlowContext, context: BrowserContext, email: string, heading: string) {
  const opened = await clientPage({ ...ctx, context });
  countTiles(opened.page);
  await signInThroughPage(opened.page, email);
  await opened.page.getByRole('heading', { name: heading }).first().waitFor();
  return opened;
}

/** The text of a job fact ("Needs", "Phone" …) as the job page shows it. */
async function fact(page: Page, label: string): Promise<string> {
  const row = page.locator('.facts > div, dl > div').filter({ has: page.getByText(label, { exact: true }) });
  await row.first().waitFor(AFTER_A_POLL);
  return ((await row.first().textContent()) ?? '').replace(label, '').trim();
}

/** The text of one of the desk job page's fields. */
async function deskField(page: Page, label: string): Promise<string> {
  const field = page.locator(`xpath=//dt[normalize-space()="${label}"]/following-sibling::dd`).first();
  return ((await field.textContent()) ?? '').trim();
}

async function openSettingsRow(page: Page, row: string | RegExp): Promise<void> {
  await page.getByRole('navigation', { name: 'Sections' }).getByRole('button', { name: 'Account' }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await page.getByRole('button', { name: row }).first().click();
}

/** A figure of the level page's tiles ("Jobs done", "Reviews") as a number. */
async function tile(page: Page, label: string): Promise<number> {
  const text = await page.locator(`xpath=//*[normalize-space()="${label}"]/..`).first().textContent();
  return Number((text ?? '').replace(label, '').trim());
}

/** The jobs done and the reviews on the level page. */
async function standing(page: Page): Promise<{ jobs: number; reviews: number }> {
  await openSettingsRow(page, /^Level and rating/);
  await page.getByRole('heading', { name: 'The ladder' }).waitFor();
  return { jobs: await tile(page, 'Jobs done'), reviews: await tile(page, 'Reviews') };
}

async function noErrors(opened: Opened, who: string): Promise<void> {
  check(opened.errors.length === 0, `${who}'s page errors: ${opened.errors.join('; ')}`);
}

/** The desk overview's indicative platform fee, in dollars. */
async function indicativeFee(page: Page): Promise<number> {
  const line = page.locator('p', { hasText: 'Indicative platform fee:' }).first();
  await line.waitFor();
  return dollars(money(await line.textContent()));
}

/** The arrival time of the tracker and of the arrival card, read at one moment. */
const arrivalTimes = (page: Page) =>
  page.evaluate(() => ({
    tracker: document.querySelector('.tracker')?.textContent ?? '',
    card: document.querySelector('.eta .eta-when')?.textContent ?? '',
  }));

/** A time of day as the job page writes it ("11:30 PM", maybe after a day) as the desk does ("23:30"). */
function clock24(text: string): string {
  const [, hour, minutes, half] = /(\d{1,2}):(\d\d)\s*(AM|PM)\s*$/.exec(text) ?? [];
  check(hour !== undefined, `no time of day in ${text}`);
  return `${(Number(hour) % 12) + (half === 'PM' ? 12 : 0)}:${minutes}`;
}

/** The desk's open requests row of the tail, paged on as needed: its "Mechanic / reach" cell. */
async function deskReach(page: Page, tail: string): Promise<string> {
  await page.locator('.desk-nav').first().getByRole('button', { name: 'Overview' }).click();
  const requests = page.locator('#requests');
  await requests.getByRole('row').nth(1).waitFor();
  const row = requests
    .getByRole('row')
    .filter({ has: page.getByRole('button', { name: tail, exact: true }) });
  for (let pages = 0; (await row.count()) === 0; pages++) {
    check(pages < 20, `the desk's open requests do not list ${tail}`);
    const first = await requests.locator('.link-tail').first().textContent();
    await requests.getByRole('button', { name: 'Show more' }).click();
    await page.waitForFunction(
      (was) => document.querySelector('#requests .link-tail')?.textContent !== was,
      first,
    );
  }
  return ((await row.locator('td[data-label="Mechanic / reach"]').textContent()) ?? '').trim();
}

/** The desk's job page of the tail, found by the overview's search. */
async function openDeskJob(page: Page, tail: string): Promise<void> {
  await page.locator('.desk-nav').first().getByRole('button', { name: 'Overview' }).click();
  await page.getByRole('searchbox', { name: 'Find a job' }).fill(tail);
  await page.getByRole('searchbox', { name: 'Find a job' }).press('Enter');
  await page.getByRole('button', { name: `${tail} · KAPA` }).click();
  await page.getByRole('heading', { name: `${tail} · KAPA` }).waitFor();
}

const IA = 'Inspection Authorization';

/** The amount of one of the open invoice's lines. */
async function invoiceLine(page: Page, label: string): Promise<string> {
  const amount = page.locator(
    `xpath=//details[contains(@class,"invoice")]//dt[normalize-space()="${label}"]/following-sibling::dd[1]`,
  );
  await amount.first().waitFor();
  return ((await amount.first().textContent()) ?? '').trim();
}

async function visibleAmounts(scope: Locator): Promise<string[]> {
  return ((await scope.textContent()) ?? '').match(/\$[\d,]+(\.\d\d)?/g) ?? [];
}

/** The operator posts a Caravan that needs an airframe mechanic and lands on the new job. */
async function postCaravan(o: Page, tail: string): Promise<void> {
  await o.getByRole('button', { name: 'Post an AOG' }).click();
  await fillCaravanPost(o, tail, PHONE);
  for (const box of await o.getByRole('group', { name: 'Certifications needed' }).getByRole('checkbox').all())
    await box.uncheck();
  await o.getByRole('checkbox', { name: 'Airframe' }).check();
  await o.getByRole('button', { name: 'Post to the board' }).click();
  await o.getByRole('heading', { name: tail }).waitFor();
  await statusPill(o, 'Submitted').waitFor();
}

/** The mechanic finds the tail in the board's list and opens it to answer. */
async function respondOnBoard(m: Page, tail: string): Promise<void> {
  await m.getByRole('button', { name: 'Jobs', exact: true }).click();
  await m.getByRole('heading', { name: 'Open jobs' }).waitFor();
  await m
    .getByRole('group', { name: 'How to see the open jobs' })
    .getByRole('button', { name: 'List' })
    .click();
  const card = m.locator('.job-card').filter({ has: m.getByRole('button', { name: tail }) });
  await card.waitFor(AFTER_A_POLL);
  await card.getByRole('button', { name: 'Respond' }).click();
}

/** The mechanic answers the job open before her: two hours at her usual rate, there in 45 minutes. */
async function sendAnswer(m: Page): Promise<void> {
  const answer = m.getByRole('region', { name: 'The operator is choosing' });
  await answer.getByRole('textbox', { name: 'Hours you expect' }).fill('2');
  await answer.getByRole('radio', { name: '45 min' }).click();
  await answer.getByRole('button', { name: 'Send my answer' }).click();
  await answer.getByText('Can be there in 45 min').waitFor();
}

/** The operator chooses Mia; answers what the choice said it costs in all. */
async function chooseMia(o: Page): Promise<string> {
  const choose = o
    .getByRole('region', { name: /Mechanics who answered/ })
    .getByRole('button', { name: /^Choose Mia for / });
  await choose.waitFor(AFTER_A_POLL);
  const quoted = money(await choose.textContent());
  check(quoted !== '', 'the answer carries no price');
  await choose.click();
  await answerConfirmation(o, /^Choose Mia Torres for /, 'Choose');
  await statusPill(o, 'Matched').waitFor(AFTER_A_POLL);
  return quoted;
}

/** The Business page's "Platform revenue", in dollars. */
async function platformRevenue(page: Page): Promise<number> {
  await page.locator('.desk-nav').first().getByRole('button', { name: 'Business' }).click();
  const value = page
    .locator('.biz-stat')
    .filter({ has: page.getByText('Platform revenue', { exact: true }) })
    .locator('.desk-stat-value');
  await value.waitFor();
  return dollars(money(await value.textContent()));
}

export const WHOLE_LIFE_FLOWS: Flow[] = [
  PAID_ASK_CANCELLED,
  {
    name: "one job's whole life: a new operator, a mechanic and the desk agree on every step, the money, the audit and the level",
    async run(ctx) {
      const tiles = await startTileServer({ port: TILES_PORT });
      const deskDevice = await device(ctx);
      const mechanicDevice = await device(ctx, { geolocation: AT_HOME });
      try {
        // The desk: the owner lowers the turboprop service fee; new matches use it.
        const desk = await signedIn(ctx, deskDevice, OWNER, 'Dispatch desk');
        const d = desk.page;
        // The indicative fee before the job: each closed-out job's own fee, summed.
        const feeBefore = await indicativeFee(d);
        const revenueBefore = await platformRevenue(d);
        await d.locator('.desk-fold summary').click();
        const turboprop = d.getByRole('spinbutton', { name: 'Service fee: turboprop' });
        const oldFee = await turboprop.inputValue();
        await turboprop.fill(NEW_FEE_PCT);
        await d.getByRole('button', { name: 'Save pricing' }).click();
        await d.getByText('Saved. New matches use these rates.').waitFor();

        // The mechanic before the job: jobs and reviews on the level page.
        const mechanic = await signedIn(ctx, mechanicDevice, MECHANIC, 'Open jobs');
        const m = mechanic.page;
        const before = await standing(m);
        // What she holds, on her own ratings page: the IA the operator and the desk see too.
        await openSettingsRow(m, /^Ratings and qualifications/);
        const onFile = m.locator('xpath=//dt[normalize-space()="On file"]/following-sibling::dd').first();
        await onFile.waitFor();
        const held = (await onFile.textContent()) ?? '';
        check(held.includes(IA), `the mechanic's ratings page reads ${held}`);
        await screenshot(m, 'whole-life-ratings.png');

        // A new operator signs up and posts; without a saved card the post waits on the card hold.
        const operator = await clientPage(ctx);
        const o = operator.page;
        countTiles(o);
        await o.getByRole('button', { name: 'Join as a pilot or aircraft owner' }).click();
        await o.getByLabel('First and last name').fill('Pat Lindqvist');
        await o.getByLabel('Email').fill('pat.lindqvist@example.test');
        await o.getByLabel('Password').fill('Hangar-four-2026');
        await o.getByRole('button', { name: 'Create account' }).click();
        await o
          .getByRole('dialog', { name: 'How Quorvel works' })
          .getByRole('button', { name: 'Skip' })
          .click();
        await o.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
        const holdPage = o.context().waitForEvent('page');
        await postCaravan(o, TAIL);
        // The hold the job asks for is the one the card page places.
        const holdPanel = o.getByRole('region', { name: 'Put a hold on your card' });
        const hold = money(await holdPanel.textContent());
        check(hold !== '', 'the job names no hold amount');
        const cardPage = await holdPage;
        const lead = (await cardPage.locator('body').textContent()) ?? '';
        check(lead.includes(`holds ${hold} for ${TAIL}`), `the card page reads ${lead}, the job ${hold}`);
        await finishProviderPage(
          Promise.resolve(cardPage),
          'Place the hold',
          'The hold is placed and the card is saved for this job.',
        );
        await focusBack(o);
        await holdPanel.waitFor({ state: 'detached', ...AFTER_A_POLL });
        check(
          (await fact(o, 'Needs')).startsWith('Airframe'),
          `the operator's job needs ${await fact(o, 'Needs')}`,
        );

        // The mechanic finds it on the board, over the base map: the certifications as ticked.
        await m.getByRole('button', { name: 'Jobs', exact: true }).click();
        await m.getByRole('heading', { name: 'Open jobs' }).waitFor();
        await mapsDrawn(m);
        await screenshot(m, 'whole-life-board-map.png');
        await respondOnBoard(m, TAIL);
        const needs = await fact(m, 'Needs');
        check(
          needs.startsWith('Airframe') && !needs.includes('Powerplant'),
          `the mechanic reads needs ${needs}`,
        );
        await sendAnswer(m);
        // The desk's open requests count the mechanics the job's alerts reached, her among them.
        const reach = await deskReach(d, TAIL);
        check(/^[1-9]\d* notified$/.test(reach), `the desk's open requests read ${reach} for ${TAIL}`);

        // The operator chooses; both see it matched, and the phone reads as typed on both sides.
        const quoted = await chooseMia(o);
        await statusPill(m, 'Matched').waitFor(AFTER_A_POLL);
        const phoneDigits = PHONE.replace(/\D/g, '');
        await m.getByText(SHOWN_PHONE, { exact: true }).waitFor();
        // The operator chose the mechanic's price with the new turboprop fee on top.
        const quote = dollars(money(await fact(m, 'Price')));
        check(
          dollars(quoted) === withFee(quote),
          `the operator chose ${quoted} on the mechanic's price of $${quote}`,
        );

        // On the way, at the aircraft with the arrival photo; the operator sees it.
        await mechanicDevice.grantPermissions(['geolocation']);
        await m.getByRole('button', { name: "I'm on my way" }).click();
        await statusPill(o, 'En route').waitFor(AFTER_A_POLL);
        // One arrival time: the tracker's is the arrival card's, worked out from the live position.
        await o.locator('.eta .eta-rel', { hasText: 'from their location' }).waitFor(AFTER_A_POLL);
        const eta = await arrivalTimes(o);
        check(
          eta.card !== '' && eta.tracker.includes(`Arriving around ${eta.card}.`),
          `the tracker reads ${eta.tracker}, the arrival card ${eta.card}`,
        );
        await mapsDrawn(o);
        await screenshot(o, 'whole-life-en-route-map.png');
        // She tells the operator "1 hr" while sharing: her time is the one arrival on every screen.
        const oneHour = m.getByRole('group', { name: 'Arriving in' }).getByRole('button', { name: '1 hr' });
        await oneHour.click();
        await m
          .locator('.eta .eta-rel', { hasText: /^You told the operator in (1 h|5\d min)$/ })
          .waitFor(AFTER_A_POLL);
        check((await oneHour.getAttribute('aria-pressed')) === 'true', 'the 1 hr chip is not pressed');
        await o
          .locator('.eta .eta-rel', { hasText: /^Mechanic expected in (1 h|5\d min)$/ })
          .waitFor(AFTER_A_POLL);
        const told = (await arrivalTimes(m)).card;
        // Her tracker speaks of the next step; the operator's names the time.
        const seen = await arrivalTimes(o);
        check(
          seen.card === told && seen.tracker.includes(`Arriving around ${told}.`),
          `the operator's tracker reads ${seen.tracker}, the arrival card ${seen.card}, she told ${told}`,
        );
        await openDeskJob(d, TAIL);
        const deskTracker = (await d.locator('.tracker').textContent()) ?? '';
        check(
          deskTracker.includes(`Arriving around ${clock24(told)}.`),
          `the desk's tracker reads ${deskTracker}, she told ${told}`,
        );
        await d.getByRole('heading', { name: /^Mechanic ETA, set to / }).waitFor();
        await d.getByRole('main').getByRole('button', { name: 'Back to Desk' }).click();
        await mechanicDevice.setGeolocation(AT_THE_AIRCRAFT);
        await m.getByRole('button', { name: "I'm at the aircraft" }).click();
        await statusPill(o, 'In progress').waitFor(AFTER_A_POLL);
        await m.getByLabel('Arrival photo').setInputFiles(PHOTO);
        await m.getByRole('button', { name: 'Take the arrival photo' }).waitFor({ state: 'detached' });
        await o.getByText('At the aircraft').first().waitFor(AFTER_A_POLL);

        // More work with a part: the operator answers once the job is closed out.
        await m.getByRole('button', { name: 'Found more work? Ask for more' }).click();
        await m.getByRole('textbox', { name: 'Extra hours' }).fill('1');
        await m.getByRole('textbox', { name: 'Extra parts ($)' }).fill(String(EXTRA_PARTS));
        await m
          .getByRole('textbox', { name: 'What you found' })
          .fill('Blade 3 boot is lifting too; a new boot is needed.');
        await m.getByRole('button', { name: 'Send the request' }).click();
        await m.getByRole('group', { name: 'You asked for more' }).waitFor();

        // A word in the chat from each side reaches the other.
        for (const page of [o, m])
          await page.getByRole('region', { name: 'Chat' }).getByRole('button').first().click();
        for (const [from, to, words] of [
          [o, m, 'Hangar 4, the door code is 2291.'],
          [m, o, 'Thanks, the boot is on the bench.'],
        ] as const) {
          await from.getByRole('textbox', { name: 'Write a message' }).fill(words);
          await from.getByRole('button', { name: 'Send' }).click();
          await to.getByText(words).waitFor(AFTER_A_POLL);
        }
        for (const page of [o, m]) {
          await page.getByRole('button', { name: 'Back', exact: true }).click();
          await page.getByRole('heading', { name: TAIL }).waitFor();
        }

        // Close-out: the mechanic keeps the whole price less card processing.
        await closeOut(m, 'Replaced the de-ice boots on blades 2 and 3 and tested the system.');
        await m.getByLabel('Parts used (optional)').fill('1x de-ice boot, adhesive kit');
        // The summary's costs are the agreed price: the quoted and the asked-for labour, and the part.
        await m.getByLabel('Labour', { exact: true }).fill(String(quote + EXTRA_LABOUR));
        await m.getByLabel('Parts', { exact: true }).fill(String(EXTRA_PARTS));
        await m.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await m.getByRole('button', { name: 'Close out job' }).click();
        await statusPill(m, 'Complete').waitFor();
        await statusPill(o, 'Complete').waitFor(AFTER_A_POLL);

        // The operator approves the part and the hour: the new price is the quote and the ask.
        const approve = o.getByRole('button', { name: /^Approve \$[\d,.]+ more$/ });
        await approve.waitFor(AFTER_A_POLL);
        const more = money(await approve.textContent());
        await approve.click();
        const approved = o.getByText(/^Approved\. The price is now /);
        await approved.waitFor();
        const price = money(await approved.textContent());
        check(
          Math.abs(dollars(price) - quote - dollars(more)) < 0.005,
          `the price ${price} is not the quote $${quote} and ${more} more`,
        );

        // The operator pays on the pay page; the charge is the price with the new fee.
        const pay = o.getByRole('button', { name: /^Pay \$[\d,.]+ by card$/ });
        await pay.waitFor(AFTER_A_POLL);
        const charge = money(await pay.textContent());
        check(
          dollars(charge) === withFee(dollars(price), EXTRA_PARTS),
          `the charge ${charge} on ${price} is not the ${NEW_FEE_PCT}% turboprop fee on labour and call-out`,
        );
        const payPage = o.context().waitForEvent('page');
        await pay.click();
        await finishProviderPage(payPage, `Pay ${charge}`, 'Paid. Your receipt is the invoice on the job.');
        await focusBack(o);
        await focusBack(m);
        await o.locator('details.invoice summary').click();
        await o.locator('details.invoice').getByText(charge).first().waitFor();
        // The invoice itemizes the fee: none of it on the part.
        const feeLine = await invoiceLine(o, 'Service fee');
        check(
          dollars(feeLine) === feeOn(dollars(price), EXTRA_PARTS),
          `the invoice's service fee reads ${feeLine} on ${price} with $${EXTRA_PARTS} of parts`,
        );
        await m.getByText(/^Paid\. Your share/).waitFor(AFTER_A_POLL);
        const keep = money(await fact(m, 'You keep'));

        // Each rates the other.
        await rateEachOther(o, m);

        // The desk's job page: every status it passed, the phone, the certifications, the payment.
        await openDeskJob(d, TAIL);
        const deskPhone = await deskField(d, 'Contact');
        check(deskPhone.replace(/\D/g, '').includes(phoneDigits), `the desk reads the phone ${deskPhone}`);
        const deskNeeds = await deskField(d, 'Certifications needed');
        check(
          deskNeeds.startsWith('Airframe') && !deskNeeds.includes('Powerplant'),
          `the desk reads ${deskNeeds}`,
        );
        const payment = await deskField(d, 'Payment');
        check(payment.includes(charge), `the desk's payment reads ${payment}, not ${charge}`);
        const toMechanic = await deskField(d, 'To the mechanic');
        check(toMechanic === keep, `the desk pays the mechanic ${toMechanic}, the mechanic keeps ${keep}`);
        const summary = await deskField(d, 'Completion summary');
        check(summary.endsWith(price), `the desk reads the summary ${summary}, not ${price}`);
        const timeline = (await d.locator('.desk-timeline').textContent()) ?? '';
        for (const status of ['Submitted', 'Matched', 'En route', 'In progress', 'Complete'])
          check(timeline.includes(status), `the desk's timeline skips ${status}: ${timeline}`);

        // The overview's indicative fee grew by this job's fee, the one the operator paid on top.
        await d.getByRole('main').getByRole('button', { name: 'Back to Desk' }).click();
        const feeAfter = await indicativeFee(d);
        check(
          Math.abs(feeAfter - feeBefore - (dollars(charge) - dollars(price))) < 0.005,
          `the indicative fee went $${feeBefore} → $${feeAfter}, the operator paid ${charge} on ${price}`,
        );
        // The roster shows the IA she holds.
        await d.getByRole('searchbox', { name: 'Look up a mechanic' }).fill('Torres');
        await d.getByRole('button', { name: 'Look up', exact: true }).click();
        const ratingsCell = d
          .getByRole('row')
          .filter({ hasText: 'Mia Torres' })
          .locator('td[data-label="Ratings"]');
        await ratingsCell.first().waitFor();
        const deskRatings = (await ratingsCell.first().textContent()) ?? '';
        check(deskRatings.endsWith(' · IA'), `the desk's roster reads ${deskRatings}`);

        // The audit trail: the pricing change with its amounts.
        await d.locator('.desk-nav').first().getByRole('button', { name: 'Audit trail' }).click();
        const entry = d.locator('.audit-row').filter({ hasText: 'Pricing changed' }).first();
        await entry.waitFor();
        const said = (await entry.textContent()) ?? '';
        check(
          said.includes(`${oldFee}%`) && said.includes(`${NEW_FEE_PCT}%`) && said.includes('Owen'),
          `the audit entry reads ${said}`,
        );

        // The mechanic's earnings and ledger hold the job at what the close-out promised.
        await openSettingsRow(m, /^Earnings/);
        await m.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
        await m.getByRole('heading', { name: 'Your earnings', level: 1 }).waitFor();
        const row = m.getByRole('row').filter({ hasText: TAIL });
        await row.waitFor();
        const amounts = await visibleAmounts(row);
        const [download] = await Promise.all([
          m.waitForEvent('download'),
          m.getByRole('button', { name: 'Save the CSV for your accountant' }).click(),
        ]);
        const csv = await readFile(await download.path(), 'utf8');
        const line = csv.split('\n').find((l) => l.includes(TAIL)) ?? '';
        check(line !== '', `the CSV has no row for ${TAIL}`);
        check(!/\bANNUAL\b|\bAOG_REPAIR\b/.test(csv), 'the CSV holds raw codes');
        check(amounts.includes(keep), `the ledger's row reads ${amounts.join(', ')}, the job ${keep}`);
        check(line.includes(keep.replace(/[$,]/g, '')), `the CSV row ${line} leaves out ${keep}`);

        const after = await standing(m);
        check(
          after.jobs === before.jobs + 1 && after.reviews === before.reviews + 1,
          `jobs went ${before.jobs} → ${after.jobs}, reviews ${before.reviews} → ${after.reviews}`,
        );

        // The mechanic's profile, opened from the operator's job, counts the same reviews.
        await o
          .getByRole('region', { name: 'Your mechanic' })
          .getByRole('button', { name: 'Mia Torres' })
          .click();
        await o.getByText(new RegExp(`of 5 · ${after.reviews} reviews$`)).waitFor();
        const profileRatings = await fact(o, 'Ratings');
        check(profileRatings.endsWith(` · ${IA}`), `the operator reads her ratings ${profileRatings}`);

        // Pat books again: her first job after a paid one takes the rebooking promotion, a tenth of
        // labour and call-out, out of the service fee; every side reads the same amounts.
        await d.locator('.desk-nav').first().getByRole('button', { name: 'Overview' }).click();
        const feeBeforeRebooking = await indicativeFee(d);
        await o
          .getByRole('navigation', { name: 'Sections' })
          .getByRole('button', { name: 'Your jobs', exact: true })
          .click();
        await o.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
        // The card the first hold saved holds this one.
        await postCaravan(o, REBOOKED_TAIL);
        await respondOnBoard(m, REBOOKED_TAIL);
        await sendAnswer(m);
        const rebookQuoted = await chooseMia(o);
        await statusPill(m, 'Matched').waitFor(AFTER_A_POLL);
        const rebookPrice = dollars(money(await fact(m, 'Price')));
        const off = Math.round(rebookPrice * REBOOK_PCT) / 100;
        const rebookCharge = Math.round((withFee(rebookPrice) - off) * 100) / 100;
        check(
          dollars(rebookQuoted) === rebookCharge,
          `the rebooking was chosen at ${rebookQuoted} on $${rebookPrice}, not $${rebookCharge}`,
        );
        const youPay = await fact(o, 'You pay');
        const welcome = `Welcome back: ${formatMoney(Math.round(off * 100))} off this job`;
        check(
          youPay.startsWith(rebookQuoted) && youPay.includes(welcome),
          `the operator's job reads ${youPay}, not ${rebookQuoted} with "${welcome}"`,
        );
        // From home to the aircraft again, her position shared on the way.
        await mechanicDevice.setGeolocation(AT_HOME);
        await m.getByRole('button', { name: "I'm on my way" }).click();
        await statusPill(o, 'En route').waitFor(AFTER_A_POLL);
        await o.locator('.eta .eta-rel', { hasText: 'from their location' }).waitFor(AFTER_A_POLL);
        await mechanicDevice.setGeolocation(AT_THE_AIRCRAFT);
        await m.getByRole('button', { name: "I'm at the aircraft" }).click();
        await statusPill(o, 'In progress').waitFor(AFTER_A_POLL);
        await m.getByLabel('Arrival photo').setInputFiles(PHOTO);
        await m.getByRole('button', { name: 'Take the arrival photo' }).waitFor({ state: 'detached' });
        await closeOut(m, 'Re-bonded the de-ice boot on blade 1 and tested the system.');
        await m.getByLabel('Labour', { exact: true }).fill(String(rebookPrice));
        await m.getByLabel('Parts', { exact: true }).fill('');
        await m.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await m.getByRole('button', { name: 'Close out job' }).click();
        await statusPill(m, 'Complete').waitFor();
        // The card the first hold saved is charged at the close-out: the invoice is there at once.
        const rebookPaid = rebookQuoted;
        await o.locator('details.invoice summary').waitFor(AFTER_A_POLL);
        await o.locator('details.invoice summary').click();
        for (const [label, want] of [
          ['Service fee', formatMoney(Math.round(feeOn(rebookPrice) * 100))],
          ['Rebooking promotion', `−${formatMoney(Math.round(off * 100))}`],
          ['Total charged', rebookPaid],
        ])
          check(
            (await invoiceLine(o, label)) === want,
            `the invoice's ${label} reads ${await invoiceLine(o, label)}, not ${want}`,
          );
        await look(o, 'whole-life-rebooking-invoice');
        const rebookKeep = money(await fact(m, 'You keep'));
        await openDeskJob(d, REBOOKED_TAIL);
        const rebookPayment = await deskField(d, 'Payment');
        check(
          rebookPayment.includes(rebookPaid),
          `the desk's payment reads ${rebookPayment}, not ${rebookPaid}`,
        );
        const rebookToMechanic = await deskField(d, 'To the mechanic');
        check(
          rebookToMechanic === rebookKeep,
          `the desk pays the mechanic ${rebookToMechanic}, the mechanic keeps ${rebookKeep}`,
        );
        await d.getByRole('main').getByRole('button', { name: 'Back to Desk' }).click();
        const rebookFee = Math.round((feeOn(rebookPrice) - off) * 100) / 100;
        const feeAfterRebooking = await indicativeFee(d);
        check(
          Math.abs(feeAfterRebooking - feeBeforeRebooking - rebookFee) < 0.005,
          `the indicative fee went $${feeBeforeRebooking} → $${feeAfterRebooking}, the rebooking kept $${rebookFee}`,
        );
        // The owner's revenue: both jobs' fees, the second less its promotion.
        const revenueAfter = await platformRevenue(d);
        const kept = dollars(charge) - dollars(price) + rebookFee;
        check(
          Math.abs(revenueAfter - revenueBefore - kept) < 0.005,
          `platform revenue went $${revenueBefore} → $${revenueAfter}, the two jobs kept $${kept}`,
        );

        await noErrors(operator, 'the operator');
        await noErrors(mechanic, 'the mechanic');
        await noErrors(desk, 'the desk');
        await o.close();
      } finally {
        await mechanicDevice.close();
        await deskDevice.close();
        await tiles.stop();
      }
    },
  },
];
