// Browser flows of answers, quotes and the chosen mechanic's acts against the fake service: two
// mechanics answer a job whose operator chooses, the operator sees each total with the service's
// fee and chooses one, and the chosen mechanic goes on the way (the operator watching them come),
// starts work at the aircraft, asks for more money and hears the operator's answer within one
// poll, and rates the operator once the job is complete. The operator and the mechanic each have
// a browser of their own; the other mechanic answers straight at the service.
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { callService, signInToService } from '../../fake-service/testing/testCalls';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import {
  check,
  MECHANIC,
  OPERATOR,
  OTHER_MECHANIC,
  type Flow,
  type FlowContext,
  AFTER_A_POLL,
  newDevice,
} from '../flow';
import { expectFocusOn } from '../keyboard';
import { look } from '../look';
import { testPage } from '../testPage';

const CHOOSING_JOB = 'job-24h-kbjc';
/** Where the chosen mechanic's device is: setting off from home, on the road, at the aircraft. */
const AT_HOME = { latitude: 39.5701, longitude: -104.8493, accuracy: 10 };
const ON_THE_ROAD = { latitude: 39.75, longitude: -105.0, accuracy: 10 };
const AT_THE_AIRCRAFT = { latitude: 39.9089, longitude: -105.1171, accuracy: 8 };

async function openJob(ctx: FlowContext, context: BrowserContext, email: string) {
  const { origin } = await testPage('e2e/pages/job');
  if (!ctx.service.options.origins.includes(origin)) ctx.service.options.origins.push(origin);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${origin}/?as=${encodeURIComponent(email)}&job=${CHOOSING_JOB}`);
  await page.getByRole('heading', { name: 'N77KB' }).waitFor();
  return { page, errors };
}

const statusPill = (page: Page, text: string) => page.locator('.screen-head .status', { hasText: text });

function noErrors(errors: string[], who: string): void {
  check(errors.length === 0, `${who}'s page errors: ${errors.join('; ')}`);
}

/** The statuses the job's progress requests asked for, with the service's answers. */
function progressSent(ctx: FlowContext): string {
  const progress = ctx.service.requests.filter((r) => r.path === `/api/v1/jobs/${CHOOSING_JOB}/progress`);
  return JSON.stringify(progress.map((r) => [(r.body as { status: string }).status, r.status]));
}

export const JOB_ACT_FLOWS: Flow[] = [
  {
    name: 'mechanics answer with quotes, the operator chooses one, who travels, works, asks for more and hears the answer within one poll',
    async run(ctx) {
      // The other mechanic answers first, sooner and cheaper.
      const max = await signInToService(ctx.service, OTHER_MECHANIC);
      const answered = await callService(ctx.service, 'PUT', `/api/v1/jobs/${CHOOSING_JOB}/responses`, {
        token: max,
        body: {
          etaMinutes: 30,
          hourlyRateCents: 11_000,
          hoursTenths: 30,
          callOutCents: 10_000,
          partsCents: 0,
          note: 'Can bring a shimmy damper.',
        },
      });
      check(answered.status === 204, `the other mechanic's answer got ${answered.status}`);

      const browser = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: CHROMIUM_FLAGS,
      });
      try {
        const context = await newDevice(browser, { geolocation: AT_HOME });
        const mia = await openJob(ctx, context, MECHANIC);
        const form = mia.page.getByRole('region', { name: 'The operator is choosing' });
        await form.getByRole('textbox', { name: 'Rate per hour ($)' }).waitFor();
        check(
          (await form.getByRole('textbox', { name: 'Call-out / travel ($)' }).inputValue()) === '150',
          'the usual call-out was not filled in',
        );
        await form.getByRole('textbox', { name: 'Hours you expect' }).fill('2.5');
        await form.getByRole('radio', { name: '45 min' }).click();
        await form.locator('.quote-total-amount', { hasText: '$462.50' }).waitFor();
        await look(mia.page, 'job-answer-form');
        await form.getByRole('button', { name: 'Send my answer' }).click();
        await form.getByText('Can be there in 45 min').waitFor();
        await look(mia.page, 'job-answer-sent');

        const operator = await openJob(ctx, ctx.context, OPERATOR);
        const list = operator.page.getByRole('region', { name: /Mechanics who answered/ });
        const miaRow = list.getByRole('listitem').filter({ hasText: 'Mia Torres' });
        await miaRow
          .getByText("Our service fee included. Mechanic's quote $462.50: 2.5 h at $125/h, $150 call-out")
          .waitFor();
        check((await list.getByRole('listitem').count()) === 2, 'the operator does not see both answers');
        check(
          (await list.getByRole('listitem').first().textContent())?.includes('Max Keller') === true,
          'the soonest answer is not first',
        );
        await look(operator.page, 'job-answers');

        // Chosen from the keyboard: the question opens on its safe answer, and once the list has
        // gone the focus lands on the outcome, which is read out.
        const chooseMia = miaRow.getByRole('button', { name: 'Choose Mia for $518' });
        await chooseMia.focus();
        await operator.page.keyboard.press('Enter');
        const question = operator.page.getByRole('dialog', {
          name: 'Choose Mia Torres for $518 in all? It is held on your card and they are told to go.',
        });
        await expectFocusOn(
          operator.page,
          question.getByRole('button', { name: 'Cancel' }),
          'the question opened',
        );
        await operator.page.keyboard.press('Tab');
        await expectFocusOn(
          operator.page,
          question.getByRole('button', { name: 'Choose', exact: true }),
          'Tab',
        );
        await operator.page.keyboard.press('Enter');
        await expectFocusOn(
          operator.page,
          operator.page.getByText('Mia Torres is on it. $518 is held on your card'),
          'the choice went through',
        );
        await statusPill(operator.page, 'Matched').waitFor();

        // The chosen mechanic's page moves on by itself; a double press sends one step.
        const onMyWay = mia.page.getByRole('button', { name: "I'm on my way" });
        await onMyWay.waitFor(AFTER_A_POLL);
        await mia.page
          .getByRole('region', { name: 'Your job' })
          .getByRole('button', { name: 'Directions to KBJC' })
          .waitFor();
        // The arrival time from the keyboard: the chip keeps the focus while it saves, then shows pressed.
        const halfHour = mia.page
          .getByRole('group', { name: 'Arriving in' })
          .getByRole('button', { name: '30 min' });
        await halfHour.focus();
        await mia.page.keyboard.press('Enter');
        await expectFocusOn(
          mia.page,
          mia.page.locator('button[aria-pressed="true"]', { hasText: '30 min' }),
          '30 min',
        );
        await context.grantPermissions(['geolocation']);
        await onMyWay.dblclick();
        // The step button gives way to the next step, which has the focus.
        await expectFocusOn(
          mia.page,
          mia.page.getByRole('button', { name: "I'm at the aircraft" }),
          'on my way',
        );
        check(
          progressSent(ctx) === JSON.stringify([['EN_ROUTE', 204]]),
          `progress sent ${progressSent(ctx)}`,
        );
        await context.setGeolocation(ON_THE_ROAD);
        await mia.page.getByRole('region', { name: 'Your job' }).locator('.share.on').waitFor();
        await look(mia.page, 'job-mechanic-on-the-way');
        await operator.page.locator('.approach .approach-miles').waitFor(AFTER_A_POLL);

        await context.setGeolocation(AT_THE_AIRCRAFT);
        await mia.page.getByRole('button', { name: "I'm at the aircraft" }).focus();
        await mia.page.keyboard.press('Enter');
        await statusPill(mia.page, 'In progress').waitFor();
        await expectFocusOn(
          mia.page,
          mia.page.getByRole('button', { name: 'File the completion summary' }),
          'at the aircraft',
        );

        // More work found: ask for an hour more at the agreed rate.
        await mia.page.getByRole('button', { name: 'Found more work? Ask for more' }).click();
        await mia.page.getByRole('textbox', { name: 'Extra hours' }).fill('1');
        await mia.page
          .getByRole('textbox', { name: 'What you found' })
          .fill('The torque link bushing is worn too.');
        await mia.page.getByText('$125 → $587.50').waitFor();
        await look(mia.page, 'job-ask-for-more');
        await mia.page.getByRole('button', { name: 'Send the request' }).click();
        const asked = mia.page.getByRole('group', { name: 'You asked for more' });
        await asked.getByText('$125 more').waitFor();

        // The operator approves (their panel is the money side's); the mechanic hears it within one poll.
        const omar = await signInToService(ctx.service, OPERATOR);
        const job = await callService(ctx.service, 'GET', `/api/v1/jobs/${CHOOSING_JOB}`, { token: omar });
        const changeId = (job.body.data.priceChanges as { id: string; status: string }[]).find(
          (c) => c.status === 'PENDING',
        )?.id;
        const approved = await callService(
          ctx.service,
          'POST',
          `/api/v1/jobs/${CHOOSING_JOB}/price-changes/${changeId}`,
          {
            token: omar,
            body: { approve: true },
          },
        );
        check(approved.status === 204, `approving got ${approved.status}`);
        await asked.waitFor({ state: 'detached', ...AFTER_A_POLL });
        await mia.page.getByText('Price changes (1)').click();
        await mia.page.getByText('+$125 (1 h at $125/h) · Approved by Omar Haddad').waitFor();
        await look(mia.page, 'job-mechanic-price-history');

        // Once the job is complete the mechanic rates the operator.
        ctx.service.moveJob(CHOOSING_JOB, 'COMPLETE');
        const rate = mia.page.getByRole('form', { name: 'How was this operator to work for?' });
        await rate.waitFor(AFTER_A_POLL);
        await rate.getByRole('radio', { name: '5 stars' }).click();
        await look(mia.page, 'job-rate-operator');
        await rate.getByRole('button', { name: 'Rate the operator' }).click();
        await mia.page
          .getByText("Thanks. Other mechanics see the operator's average, never your name or comment.")
          .waitFor();
        await rate.waitFor({ state: 'detached' });

        check(
          progressSent(ctx) ===
            JSON.stringify([
              ['EN_ROUTE', 204],
              ['IN_PROGRESS', 204],
            ]),
          `progress sent ${progressSent(ctx)}`,
        );
        noErrors(mia.errors, 'the mechanic');
        noErrors(operator.errors, 'the operator');
        await operator.page.close();
      } finally {
        await browser.close();
      }
    },
  },
];
