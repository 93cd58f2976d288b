// Browser flows of finding work: the mechanic's board with its first-call card, accepting from
// the list and from the map, a job taken first by another mechanic, an accept offline, and the
// operator's list of jobs. Each leaves screenshots of its screens in client/test-results.
import type { Page } from 'playwright-core';
import { callService } from '../../fake-service/testing/testCalls';
import {
  answerConfirmation,
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  OTHER_MECHANIC,
  signInThroughPage,
  type Flow,
  type FlowContext,
  AFTER_A_POLL,
} from '../flow';
import { look } from '../look';
import { withTiles } from './maps';

/** The mechanic signed in on the board. */
async function boardPage(ctx: FlowContext, mode: 'map' | 'list'): Promise<{ page: Page; errors: string[] }> {
  const opened = await clientPage(ctx);
  const { page } = opened;
  await page.evaluate((value) => localStorage.setItem('quorvel.boardView', value), mode);
  await signInThroughPage(page, MECHANIC);
  await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
  await page.getByText('On duty').waitFor();
  return opened;
}

const card = (page: Page) => page.locator('.job-card').filter({ hasText: /./ });
const jobCard = (page: Page, tail: string) =>
  card(page).filter({ has: page.getByRole('button', { name: tail }) });

async function timerSeconds(page: Page): Promise<number> {
  const text = (await page.getByRole('alertdialog').getByRole('timer').textContent()) ?? '';
  const [minutes, seconds] = text.split(':').map(Number);
  return minutes * 60 + seconds;
}

export const WORK_FLOWS: Flow[] = [
  {
    name: 'on a board of 300 jobs, the card the keyboard is on is taken: the focus goes to the next card and a line says so',
    async run(ctx) {
      const { jobs } = ctx.service.store.state;
      const open = jobs.find((job) => job.status === 'SUBMITTED');
      check(open, 'the seed has an open job');
      for (let i = 0; i < 300; i += 1) {
        jobs.push({ ...structuredClone(open), id: `job-many-${i}`, tail: `N${700 + i}MX` });
      }
      const { page, errors } = await boardPage(ctx, 'list');
      const place = (n: number) =>
        page.locator(`.job-card[aria-posinset="${n}"]`).getByRole('button').first();
      await place(5).waitFor();
      const taken = (await place(5).textContent()) ?? '';
      const next = (await place(6).textContent()) ?? '';
      await place(5).focus();
      const takenId = jobs.find((job) => job.tail === taken)?.id;
      check(takenId, `no job has the tail ${taken}`);
      ctx.service.moveJob(takenId, 'MATCHED', OTHER_MECHANIC);
      await page
        .getByRole('status')
        .filter({ hasText: `${taken} is no longer on the board.` })
        .waitFor({
          timeout: 40_000,
        });
      await page.waitForFunction((tail) => document.activeElement?.textContent === tail, next);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'a first call appears from a new alert, counts down, snoozes and comes back',
    async run(ctx) {
      await withTiles(async () => {
        const { page, errors } = await boardPage(ctx, 'map');
        await page.getByRole('button', { name: 'KAPA: 2 open jobs, one grounded now' }).waitFor();
        ctx.service.offerFirstCall({ mechanic: MECHANIC, job: { tail: 'N640FC' }, seconds: 300 });

        const offer = page.getByRole('alertdialog', { name: 'A job offered to you first' });
        await offer.waitFor();
        check((await offer.textContent())?.includes('N640FC KAPA · Piper PA-32R'), 'the offer shows its job');
        const first = await timerSeconds(page);
        check(first > 290 && first <= 300, `the countdown starts at ${first} seconds`);
        await page.waitForFunction((start) => {
          const [m, s] = (document.querySelector('[role="timer"]')?.textContent ?? '').split(':').map(Number);
          return m * 60 + s < start;
        }, first);
        // The board's pin for KAPA is marked as offered now that the mechanic holds a first call there.
        await page.locator('button.jobs-map-pin.offered').waitFor();
        await jobCard(page, 'N640FC')
          .getByText(/^First call: yours alone to accept for \d:\d\d\.$/)
          .first()
          .waitFor();
        await look(page, 'work-first-call');

        // The snooze lasts one hour from the press: the line names that time of day.
        const anHourOn = () =>
          page.evaluate(() =>
            new Date(Date.now() + 60 * 60 * 1000).toLocaleTimeString(undefined, {
              hour: 'numeric',
              minute: '2-digit',
            }),
          );
        const endsBefore = await anHourOn();
        await offer.getByRole('button', { name: 'Snooze 1 hr' }).click();
        await offer.waitFor({ state: 'detached' });
        const endsAfter = await anHourOn();
        const snoozedLine = page.getByText(/^In-app alerts snoozed until .+\. Turn back on$/);
        const snoozedText = (await snoozedLine.textContent()) ?? '';
        check(
          [endsBefore, endsAfter].some(
            (end) => snoozedText === `In-app alerts snoozed until ${end}. Turn back on`,
          ),
          `the snooze ends an hour on (${endsBefore}), not as "${snoozedText}"`,
        );
        await look(page, 'work-board-snoozed');
        await page.getByRole('button', { name: 'Turn back on' }).click();
        await page.getByText(/In-app alerts snoozed until/).waitFor({ state: 'detached' });
        // The snoozed offer was put aside; a new one comes back on the card.
        ctx.service.offerFirstCall({ mechanic: MECHANIC, job: { tail: 'N641FC' } });
        await offer.getByText('N641FC').waitFor();
        await offer.getByRole('button', { name: 'Accept · $750' }).click();
        await answerConfirmation(page, /^Take N641FC at KAPA/, 'Take it');
        await page.locator('main.job-page').waitFor();
        const taken = ctx.service.state.jobs.find((job) => job.tail === 'N641FC');
        check(
          taken?.status === 'MATCHED' && taken.mechanicId === 'u-mechanic',
          'the card did not take the job',
        );
        check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      });
    },
  },
  {
    name: 'a mechanic accepts a job from the list and another from the map\u2019s airport',
    async run(ctx) {
      await withTiles(async () => {
        const { page, errors } = await boardPage(ctx, 'list');
        await jobCard(page, 'N24SR').waitFor();
        // Another mechanic's first call holds the Colorado Springs job.
        const held = jobCard(page, 'N88CS');
        check(
          await held.getByRole('button', { name: /^Opens in \d:\d\d: N88CS$/ }).isDisabled(),
          'the held job can be taken',
        );
        // The line shows every second; its live region (the second match, once a step passes) speaks less often.
        await held
          .getByText(/^A nearer mechanic has first call\. Open to everyone in \d:\d\d\.$/)
          .first()
          .waitFor();
        await look(page, 'work-board-list');

        await jobCard(page, 'N24SR').getByRole('button', { name: 'Accept · $450' }).click();
        await page.getByRole('dialog', { name: /^Take N24SR at KAPA for \$450\?/ }).waitFor();
        await look(page, 'work-board-accept-question');
        await answerConfirmation(page, /^Take N24SR at KAPA/, 'Take it');
        await page.getByText("N24SR at KAPA is yours. The operator has been told you're on it.").waitFor();
        await page.getByRole('heading', { name: /^Your jobs \d+$/ }).waitFor();
        await jobCard(page, 'N24SR').getByText('Matched').waitFor();

        await page.getByRole('button', { name: 'Map' }).click();
        const pin = page.getByRole('button', { name: 'KFNL: 1 open job' });
        await pin.click();
        await page.getByText(/^1 job at KFNL\./).waitFor();
        const listed = await page.locator('.home-main .job-card').count();
        check(listed === 1, `${listed} jobs listed for KFNL`);
        await look(page, 'work-board-map-airport');
        await jobCard(page, 'N350FN').getByRole('button', { name: 'Accept · $1,800' }).click();
        await answerConfirmation(page, /^Take N350FN at KFNL/, 'Take it');
        await page.getByText("N350FN at KFNL is yours. The operator has been told you're on it.").waitFor();
        // The airport's last job left the board, so its pin and the selection went with it.
        await pin.waitFor({ state: 'detached' });
        await page.getByText('Tap an airport to see only its jobs.').waitFor();
        const mine = ctx.service.state.jobs
          .filter((job) => job.mechanicId === 'u-mechanic')
          .map((job) => job.tail);
        check(mine.includes('N24SR') && mine.includes('N350FN'), `the mechanic holds ${mine.join()}`);
        check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      });
    },
  },
  {
    name: 'a job another mechanic took first answers conflict and the board reloads',
    async run(ctx) {
      const { page } = await boardPage(ctx, 'list');
      const job = jobCard(page, 'N512QV');
      await job.waitFor();
      const other = ctx.service.sessionFor(OTHER_MECHANIC);
      const taken = await callService(ctx.service, 'POST', '/api/v1/jobs/job-aog-kapa/acceptance', {
        token: other,
      });
      check(taken.status === 200, `the other mechanic's accept answered ${taken.status}`);

      await job.getByRole('button', { name: 'Accept · $600' }).click();
      await answerConfirmation(page, /^Take N512QV at KAPA/, 'Take it');
      await page.getByText('Another mechanic took this job first.').waitFor();
      await job.waitFor({ state: 'detached' });
      await look(page, 'work-board-conflict');
      const accepts = ctx.service.requests.filter((r) => r.path.endsWith('/job-aog-kapa/acceptance'));
      check(
        accepts.map((r) => r.status).join() === '200,409',
        `accepts answered ${accepts.map((r) => r.status)}`,
      );
    },
  },
  {
    name: 'offline, an accept says it needs a connection and sends nothing',
    async run(ctx) {
      const { page } = await boardPage(ctx, 'list');
      const job = jobCard(page, 'N512QV');
      await job.waitFor();
      const before = ctx.service.requests.length;
      await ctx.context.setOffline(true);
      await page.getByText(/^No connection\. The app still works/).waitFor();
      await job.getByRole('button', { name: 'Accept · $600' }).click();
      await answerConfirmation(page, /^Take N512QV at KAPA/, 'Take it');
      await page
        .getByText(
          'You are offline. Accepting a job needs a connection; somebody else could be taking it right now.',
        )
        .waitFor();
      check(await job.getByRole('button', { name: 'Accept · $600' }).isEnabled(), 'the accept stayed busy');
      await look(page, 'work-board-offline');
      const posted = ctx.service.requests.slice(before).filter((r) => r.method === 'POST');
      check(posted.length === 0, `${posted.length} writes reached the service`);
      await ctx.context.setOffline(false);
    },
  },
  {
    name: 'a long board draws only the cards on screen, Tab walks them in order, and the focus stays across a poll',
    async run(ctx) {
      // 300 more open jobs like the first one.
      const model = ctx.service.state.jobs.find((job) => job.id === 'job-aog-kapa');
      check(model !== undefined, 'the seeded job is missing');
      for (let i = 0; i < 300; i += 1) {
        ctx.service.state.jobs.push({
          ...structuredClone(model!),
          id: `job-long-${i}`,
          tail: `N${1000 + i}L`,
        });
      }
      const { page, errors } = await boardPage(ctx, 'list');
      const cards = page.locator('.home-main .jobs > li');
      await cards.first().waitFor();
      const size = Number(await cards.first().getAttribute('aria-setsize'));
      const drawn = await cards.count();
      check(size > 300 && drawn < 60, `${drawn} cards drawn of ${size}`);

      // Tab from the first card's tail goes through every card in order, past the ones first drawn.
      await cards.first().getByRole('button').first().focus();
      const places: number[] = [];
      for (let i = 0; i < 2 * drawn + 10; i += 1) {
        const place = await page.evaluate(() =>
          Number(document.activeElement?.closest('li[aria-posinset]')?.getAttribute('aria-posinset')),
        );
        if (places[places.length - 1] !== place) places.push(place);
        await page.keyboard.press('Tab');
      }
      const inOrder = places.every((place, i) => place === i + 1);
      check(inOrder && places.length > drawn, `Tab went through the cards ${places.join()}`);
      await look(page, 'work-board-long');

      // The card with the focus changes under a poll and keeps it.
      // (Found by its name: which card is the fifth drawn changes as the window moves.)
      const focused = (await cards.nth(4).locator('.tail').textContent()) ?? '';
      await page.getByRole('button', { name: focused, exact: true }).focus();
      const job = ctx.service.state.jobs.find((j) => j.tail === focused);
      check(job !== undefined, `no job for the focused card ${String(focused)}`);
      job!.issue = 'Now the alternator too.';
      await page.getByText('Now the alternator too.').waitFor(AFTER_A_POLL);
      const still = await page.evaluate(
        () => document.activeElement?.closest('li')?.querySelector('.tail')?.textContent,
      );
      check(still === focused, `the focus moved from ${String(focused)} to ${String(still)}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'an operator sees the jobs it posted and opens Post an AOG',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      await page.getByRole('heading', { name: /^Active \d+$/ }).waitFor();
      await jobCard(page, 'N3141M').getByText('Matched').waitFor();
      await look(page, 'work-your-jobs');
      await page.getByRole('button', { name: 'Post an AOG' }).click();
      await page.getByRole('heading', { name: 'Post an AOG' }).waitFor();
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
];
