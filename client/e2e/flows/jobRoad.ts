// The whole road of one job in the built client, the operator and the mechanic each on a device
// of their own: the operator posts, the mechanic answers with a quote, the operator chooses them,
// they go on the way, arrive and work, ask for more and file the signed completion summary; the
// operator answers the price change, pays on the card payment page and sees the invoice; each
// rates the other; the mechanic corrects the summary. At each stage both sides' pages agree.
import type { Page } from 'playwright-core';
import {
  answerConfirmation,
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  type Flow,
  AFTER_A_POLL,
  newDevice,
} from '../flow';
import { closeOut, finishProviderPage, focusBack } from './jobMoney';

const TAIL = 'N208KC';
/** One poll of the job page, and a little for the answer and the drawing. */
/** Where the mechanic's device is: at home, on the road, then at the aircraft at KAPA. */
const AT_HOME = { latitude: 39.66, longitude: -104.85, accuracy: 10 };
const ON_THE_ROAD = { latitude: 39.62, longitude: -104.85, accuracy: 10 };
const AT_THE_AIRCRAFT = { latitude: 39.5702, longitude: -104.8494, accuracy: 8 };

const statusPill = (page: Page, text: string) => page.locator('.screen-head .status', { hasText: text });

/** Both sides' pages show the job in this status. */
async function bothSee(operator: Page, mechanic: Page, status: string): Promise<void> {
  await statusPill(operator, status).waitFor(AFTER_A_POLL);
  await statusPill(mechanic, status).waitFor(AFTER_A_POLL);
}

/** Fills the job form for a Caravan at KAPA with its de-ice boot coming apart. */
export async function fillCaravanPost(page: Page, tail: string, phone: string): Promise<void> {
  await page.getByRole('textbox', { name: /^Tail number/ }).fill(tail);
  await page.getByRole('combobox', { name: /^Airport/ }).fill('KAPA');
  await page.getByRole('textbox', { name: /^Aircraft type/ }).fill('Cessna 208B Grand Caravan');
  await page
    .getByRole('textbox', { name: /^What's wrong\?/ })
    .fill('Prop de-ice boot delaminating on blade 2.');
  await page.getByRole('textbox', { name: /^Contact phone/ }).fill(phone);
}

/** The operator gives the mechanic five stars, and the mechanic the operator. */
export async function rateEachOther(operator: Page, mechanic: Page): Promise<void> {
  await operator.getByRole('radio', { name: '5 stars' }).click();
  await operator.getByRole('button', { name: 'Leave rating' }).click();
  await operator.getByText("Thanks. Your rating is on the mechanic's profile.").waitFor();
  const rate = mechanic.getByRole('form', { name: 'How was this operator to work for?' });
  await rate.getByRole('radio', { name: '5 stars' }).click();
  await rate.getByRole('button', { name: 'Rate the operator' }).click();
  await rate.waitFor({ state: 'detached' });
}

async function signedIn(page: Page, email: string, heading: string) {
  await signInThroughPage(page, email);
  await page.getByRole('heading', { name: heading }).waitFor();
}

export const JOB_ROAD_FLOWS: Flow[] = [
  {
    name: 'one job from post to review and correction, the operator and the mechanic agreeing at every stage',
    async run(ctx) {
      const operator = await clientPage(ctx);
      await signedIn(operator.page, OPERATOR, 'Your jobs');
      const browser = ctx.context.browser();
      check(browser, "no browser to open the mechanic's device on");
      const device = await newDevice(browser, { geolocation: AT_HOME });
      try {
        // Post: no budget, so mechanics answer with quotes and the operator chooses.
        const o = operator.page;
        await o.getByRole('button', { name: 'Post an AOG' }).click();
        await fillCaravanPost(o, TAIL, '720 555 0142');
        check(
          await o.getByRole('radio', { name: /^Let me choose/ }).isChecked(),
          'a job without a budget is not chosen for',
        );
        await o.getByRole('button', { name: 'Post to the board' }).click();
        await o.getByRole('heading', { name: TAIL }).waitFor();
        await statusPill(o, 'Submitted').waitFor();

        // The mechanic finds it on the board and answers with a quote.
        const mechanic = await clientPage({ ...ctx, context: device });
        const m = mechanic.page;
        await m.evaluate(() => localStorage.setItem('quorvel.boardView', 'list'));
        await signedIn(m, MECHANIC, 'Open jobs');
        await m
          .locator('.job-card')
          .filter({ has: m.getByRole('button', { name: TAIL }) })
          .getByRole('button', { name: 'Respond' })
          .click();
        const answer = m.getByRole('region', { name: 'The operator is choosing' });
        await answer.getByRole('textbox', { name: 'Hours you expect' }).fill('2.5');
        await answer.getByRole('radio', { name: '45 min' }).click();
        await answer.getByRole('button', { name: 'Send my answer' }).click();
        await answer.getByText('Can be there in 45 min').waitFor();

        // The operator chooses the mechanic; both see the job matched.
        const answers = o.getByRole('region', { name: /Mechanics who answered/ });
        await answers.getByRole('button', { name: /^Choose Mia for / }).click(AFTER_A_POLL);
        await answerConfirmation(o, /^Choose Mia Torres for /, 'Choose');
        await bothSee(o, m, 'Matched');

        // On the way, arrived, working.
        await device.grantPermissions(['geolocation']);
        await m.getByRole('button', { name: "I'm on my way" }).click();
        await bothSee(o, m, 'En route');
        await device.setGeolocation(ON_THE_ROAD);
        await o.locator('.approach .approach-miles').waitFor(AFTER_A_POLL);
        await device.setGeolocation(AT_THE_AIRCRAFT);
        await m.getByRole('button', { name: "I'm at the aircraft" }).click();
        await bothSee(o, m, 'In progress');

        // More work found: the mechanic asks for an hour more, then files the signed summary.
        await m.getByRole('button', { name: 'Found more work? Ask for more' }).click();
        await m.getByRole('textbox', { name: 'Extra hours' }).fill('1');
        await m
          .getByRole('textbox', { name: 'What you found' })
          .fill('The boot adhesive failed on blade 3 too.');
        await m.getByRole('button', { name: 'Send the request' }).click();
        await m.getByRole('group', { name: 'You asked for more' }).waitFor();
        await o.getByText('Your mechanic asked for more').waitFor(AFTER_A_POLL);

        await closeOut(m, 'Replaced the de-ice boots on blades 2 and 3 and tested the system.');
        await m.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await m.getByRole('button', { name: 'Close out job' }).click();
        await bothSee(o, m, 'Complete');
        await m.getByText('Not paid yet. This changes to Paid once the operator pays.').waitFor();

        // The operator answers the price change, then pays on the card payment page.
        check(
          (await o.getByRole('button', { name: /^Pay / }).count()) === 0,
          'paying is offered before the answer',
        );
        await o.getByRole('button', { name: 'Approve $125 more' }).click();
        await o.getByText(/^Approved\. The price is now /).waitFor();
        const popup = o.context().waitForEvent('page');
        await o.getByRole('button', { name: /^Pay \$[\d,.]+ by card$/ }).click();
        await o.getByText('Opened the secure card payment. This page updates when you come back.').waitFor();
        await finishProviderPage(popup, /^Pay \$[\d,.]+$/, 'Paid. Your receipt is the invoice on the job.');
        await focusBack(o);
        await focusBack(m);
        await o.locator('details.invoice summary').click();
        await o.locator('details.invoice').getByText('Total charged').waitFor();
        await m.getByText(/^Paid\. Your share is on its way/).waitFor();

        // Each rates the other.
        await rateEachOther(o, m);

        // The mechanic corrects the summary; both sides see the correction over the old one.
        await m.getByRole('button', { name: 'Show the summary' }).click();
        await m.getByRole('button', { name: 'Something wrong with this summary? Sign a correction' }).click();
        await m.getByLabel('What are you correcting?').fill('Blade 3 boot was left out of the parts');
        await m.getByLabel('Parts used (optional)').fill('2x de-ice boot, adhesive kit');
        await m.getByRole('checkbox', { name: /I performed or supervised this work/ }).check();
        await m.getByRole('button', { name: 'Sign the correction' }).click();
        await m.getByRole('heading', { name: TAIL }).waitFor();
        for (const page of [m, o]) {
          await page.getByRole('button', { name: 'Show the summary' }).click();
          await page.getByText('Correction: Blade 3 boot was left out of the parts').waitFor();
          await page.getByText('Superseded by a correction.').waitFor();
        }
        check(mechanic.errors.length === 0, `the mechanic's page errors: ${mechanic.errors.join('; ')}`);
      } finally {
        await device.close();
      }
      check(operator.errors.length === 0, `the operator's page errors: ${operator.errors.join('; ')}`);
      await operator.page.close();
    },
  },
];
