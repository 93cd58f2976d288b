// Each role's main task with the keyboard alone, never a click: an operator posts a job with an
// airport found by its town and the pin moved with the arrow keys; a mechanic answers first calls
// and writes in the chat of the job taken; a desk user walks its sections and opens a job. After
// every screen change the focus must be on the new screen's heading, and at every stop the focused
// control must be seen, in a desktop window and at 200 % zoom of a small one (640 × 450).
import type { Page } from 'playwright-core';
import {
  ADMIN,
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  PASSWORD,
  screenshot,
  type Flow,
  type FlowContext,
} from '../flow';
import { expectFocusOn, expectFocusSeen, KEYBOARD_SIZES, tabTo, typeHere } from '../keyboard';
import { focusRingProblem, markerContrastProblems } from '../contrast';
import { LOOK_THEMES, look, setTheme } from '../look';
import { withTiles } from './maps';

type Size = (typeof KEYBOARD_SIZES)[number];

const heading = (page: Page, name: string | RegExp) => page.getByRole('heading', { level: 1, name });

/** Opens the client at the size and signs in from the keyboard; the role's first screen has the focus. */
async function signInByKeyboard(ctx: FlowContext, size: Size, email: string, first: string) {
  const opened = await clientPage(ctx);
  const { page } = opened;
  await page.setViewportSize({ width: size.width, height: size.height });
  // The mechanic's board opens on its map, whose pins are checked.
  await page.evaluate(() => localStorage.setItem('quorvel.boardView', 'map'));
  await page.getByLabel('Email').waitFor();
  await tabTo(page, page.getByLabel('Email'), 'the email field');
  await typeHere(page, email);
  await tabTo(page, page.getByLabel('Password'), 'the password field');
  await typeHere(page, PASSWORD);
  await page.keyboard.press('Enter');
  await screenshot(page, `keyboard-signin-${size.name}.png`);
  await heading(page, first)
    .waitFor()
    .catch(async (error: Error) => {
      await screenshot(page, `keyboard-signin-stuck-${size.name}.png`);
      throw new Error(`${error.message}\npage errors: ${opened.errors.join('; ')}`);
    });
  await expectFocusOn(page, heading(page, first), `after signing in as ${email}`);
  check((await page.title()) === `${first} · Quorvel`, `the title reads ${await page.title()}`);
  return opened;
}

/** Presses a focused control and waits for the next screen's heading to take the focus. */
async function pressInto(page: Page, next: string | RegExp, where: string): Promise<void> {
  await page.keyboard.press('Enter');
  await expectFocusOn(page, heading(page, next), where);
}

function operatorWalk(size: Size): Flow {
  return {
    name: `an operator posts a job from the keyboard, the airport found by its town and the pin moved (${size.name})`,
    async run(ctx) {
      await withTiles(async () => {
        const { page, errors } = await signInByKeyboard(ctx, size, OPERATOR, 'Your jobs');
        await tabTo(page, page.getByRole('button', { name: 'Post an AOG' }), 'Post an AOG');
        await pressInto(page, 'Post an AOG', 'opening the job form');
        check(
          (await page.title()) === 'Post an AOG · Quorvel',
          `the form's title reads ${await page.title()}`,
        );

        const field = (name: string) => page.getByRole('textbox', { name: new RegExp(`^${name}`) });
        await tabTo(page, field('Tail number'), 'the tail number');
        await typeHere(page, 'N208KB');

        // The airport by its town: the list is walked with the arrows, Enter picks, nothing posts.
        const airport = page.getByRole('combobox', { name: /^Airport/ });
        await tabTo(page, airport, 'the airport field');
        await typeHere(page, 'broomfield');
        const list = page.getByRole('listbox');
        await list.getByRole('option', { name: /KBJC/ }).waitFor();
        await page.keyboard.press('ArrowDown');
        const active = await airport.getAttribute('aria-activedescendant');
        check(active, 'the arrow key made no option active');
        const option = page.locator(`[id="${active}"]`);
        check(
          (await option.textContent())?.startsWith('KBJC'),
          `the active option is ${await option.textContent()}`,
        );
        check(
          (await option.getAttribute('aria-selected')) === 'true',
          'the active option is not marked selected',
        );
        await expectFocusSeen(page, 'the airport field with its list open');
        if (size.name === 'window')
          await look(page, 'keyboard-airport-list', { exclude: ['.maplibregl-canvas'] });
        await page.keyboard.press('Enter');
        await list.waitFor({ state: 'detached' });
        check((await airport.inputValue()) === 'KBJC', `the airport reads ${await airport.inputValue()}`);
        check(
          !ctx.service.requests.some((r) => r.method === 'POST' && r.path === '/api/v1/jobs'),
          'Enter in the airport list posted the form',
        );
        check(
          (await page.getByText("We don't know that airport").count()) === 0,
          'the picked airport was refused',
        );
        await page.keyboard.press('Escape');
        check(await airport.evaluate((el) => el === document.activeElement), 'Escape moved the focus');

        await tabTo(page, field('Aircraft type'), 'the aircraft type');
        await typeHere(page, 'Cessna 208B');
        await tabTo(page, field("What's wrong"), "what's wrong");
        await typeHere(page, 'Prop de-ice boot delaminating on blade 2.');

        // A check box shows its focus as clearly as a button, ticked or not, in both themes.
        const texts = page.getByRole('checkbox', { name: /^Maintenance manual/ });
        await tabTo(page, texts, 'the maintenance manual check box');
        for (const ticked of [false, true]) {
          if ((await texts.isChecked()) !== ticked) await page.keyboard.press('Space');
          for (const theme of LOOK_THEMES) {
            await setTheme(page, theme);
            const problem = await focusRingProblem(page);
            check(problem === null, `${theme}, ${ticked ? 'ticked' : 'not ticked'}: ${problem}`);
          }
        }
        await screenshot(page, `keyboard-check-box-${size.name}.png`);

        // The pin: reached with Tab, moved with the arrows; the map does not pan it away.
        await page.getByText('Until you do, the middle of KBJC stands in.', { exact: false }).waitFor();
        const pin = page.locator('.pin-picker-map .street-map-pin.aircraft');
        await tabTo(page, pin, 'the aircraft pin');
        for (const key of ['Shift+ArrowUp', 'Shift+ArrowUp', 'ArrowRight']) await page.keyboard.press(key);
        await page.getByText("Pin dropped. Your mechanic's directions and map go to it.").waitFor();
        const place = page.locator('.pin-picker [aria-live="polite"]');
        await place.filter({ hasText: /^The pin is 0\.4 mi north of the middle of KBJC\.$/ }).waitFor();
        await expectFocusOn(page, pin, 'the pin after moving it');
        await screenshot(page, `keyboard-pin-${size.name}.png`);

        await tabTo(page, field('Contact phone'), 'the contact phone');
        await typeHere(page, '720 555 0142');
        await tabTo(page, page.getByRole('button', { name: 'Post to the board' }), 'Post to the board');
        await pressInto(page, /^N208KB/, 'posting the job');
        const body = ctx.service.requests
          .filter((r) => r.method === 'POST' && r.path === '/api/v1/jobs')
          .at(-1)?.body as Record<string, unknown> | undefined;
        check(body?.airportCode === 'KBJC', `the post sent ${JSON.stringify(body)}`);
        const north = Number(body.aircraftLat) - 39.9088;
        check(north > 0.005 && north < 0.007, `the pin went ${north} degrees north, not 2,000 ft`);
        check(Number(body.aircraftLng) > -105.1172, 'the pin did not go east');

        // Back, from the keyboard, to the list the job is in.
        await tabTo(page, page.locator('.screen-head button.back'), 'Back', { back: true });
        await pressInto(page, 'Your jobs', 'going back');
        check(errors.length === 0, `page errors: ${errors.join('; ')}`);
        await page.close();
      });
    },
  };
}

function mechanicWalk(size: Size): Flow {
  return {
    name: `a mechanic answers first calls and writes in the job's chat from the keyboard (${size.name})`,
    async run(ctx) {
      await withTiles(async () => {
        const { page, errors } = await signInByKeyboard(ctx, size, MECHANIC, 'Open jobs');
        await page.getByText('On duty').waitFor();
        const board = heading(page, 'Open jobs');
        // The numbers on the map's pins and their edges, in both themes. On a small window the
        // region's airports crowd into one group.
        await page
          .getByRole('button', {
            name:
              size.name === 'zoomed'
                ? '4 airports: 5 open jobs, one grounded now'
                : 'KAPA: 2 open jobs, one grounded now',
          })
          .waitFor();
        for (const theme of LOOK_THEMES) {
          await setTheme(page, theme);
          const problems = await markerContrastProblems(page);
          check(problems.length === 0, `the ${theme} theme's map pins: ${problems.join('; ')}`);
        }

        // A call while the mechanic reads the board takes the focus; Escape puts it aside and
        // gives the focus back.
        ctx.service.offerFirstCall({ mechanic: MECHANIC, job: { tail: 'N650KB' }, seconds: 300 });
        const offer = page.getByRole('alertdialog', { name: 'A job offered to you first' });
        await expectFocusOn(page, offer, 'a first call arriving');
        await screenshot(page, `keyboard-first-call-${size.name}.png`);
        await page.keyboard.press('Escape');
        await offer.waitFor({ state: 'detached' });
        await expectFocusOn(page, board, 'the first call put aside');

        // The next one is answered: accepted, it opens as the mechanic's job.
        ctx.service.offerFirstCall({ mechanic: MECHANIC, job: { tail: 'N651KB' }, seconds: 300 });
        await expectFocusOn(page, offer, 'the second first call arriving');
        const accept = offer.getByRole('button', { name: /^Accept/ });
        await tabTo(page, accept, 'Accept');
        // The question before taking it starts on its no; Tab reaches the yes.
        await page.keyboard.press('Enter');
        const question = page.getByRole('dialog', { name: /^Take N651KB at / });
        await expectFocusOn(
          page,
          question.getByRole('button', { name: 'Cancel' }),
          'the question to take it',
        );
        await tabTo(page, question.getByRole('button', { name: 'Take it' }), 'Take it');
        await pressInto(page, /^N651KB/, 'accepting the first call');

        await tabTo(page, page.getByRole('region', { name: 'Chat' }).getByRole('button'), 'the chat');
        await pressInto(page, /.+/, 'opening the chat');
        const input = page.getByRole('textbox', { name: 'Write a message' });
        await tabTo(page, input, 'the message field');
        await typeHere(page, 'On my way, 40 minutes out.');
        await tabTo(page, page.getByRole('button', { name: 'Send' }), 'Send');
        await page.keyboard.press('Enter');
        await page.locator('.bubble', { hasText: 'On my way, 40 minutes out.' }).waitFor();
        await page.getByText('Waiting to send').waitFor({ state: 'detached' });
        await expectFocusSeen(page, 'after sending the message');
        const job = ctx.service.state.jobs.find((j) => j.tail === 'N651KB');
        check(
          job?.messages?.some((m) => m.body === 'On my way, 40 minutes out.'),
          'the service did not get the message',
        );

        await tabTo(page, page.locator('.screen-head button.back'), 'Back', { back: true });
        await pressInto(page, /^N651KB/, 'going back to the job');
        check(errors.length === 0, `page errors: ${errors.join('; ')}`);
        await page.close();
      });
    },
  };
}

/** Goes to a desk section from the keyboard: the section tabs, or the menu where they are folded. */
async function deskSection(page: Page, label: string, title: string): Promise<void> {
  const tabs = page.locator('.desk-nav');
  if (await tabs.isVisible()) {
    // The section tabs follow the heading.
    await tabTo(page, tabs.getByRole('button', { name: label, exact: true }), `the ${label} tab`);
  } else {
    // The menu comes before the heading; the drawer opens on the section shown.
    await tabTo(page, page.getByRole('button', { name: 'Desk menu' }), 'the desk menu', { back: true });
    await page.keyboard.press('Enter');
    const items = page.locator('.drawer').getByRole('button');
    const names = await items.allTextContents();
    const shown = names.indexOf((await page.locator('.drawer [aria-current="page"]').textContent()) ?? '');
    await tabTo(page, page.locator('.drawer').getByRole('button', { name: label }), `the ${label} item`, {
      back: names.indexOf(label) < shown,
    });
  }
  await pressInto(page, title, `opening the desk's ${label}`);
}

function deskWalk(size: Size): Flow {
  return {
    name: `a desk user walks the desk's sections and opens a job from the keyboard (${size.name})`,
    async run(ctx) {
      const { page, errors } = await signInByKeyboard(ctx, size, ADMIN, 'Dispatch desk');
      for (const [label, title] of [
        ['People', 'People'],
        ['Reports', 'Reports'],
        ['Audit trail', 'Audit trail'],
        ['Overview', 'Dispatch desk'],
      ] as const) {
        await deskSection(page, label, title);
        check(
          (await page.title()) === `${title} · Quorvel`,
          `the ${label} title reads ${await page.title()}`,
        );
      }
      const requests = page.locator('#requests');
      await requests.locator('tbody .tail').first().waitFor();
      const tail = ((await requests.locator('tbody .tail').first().textContent()) ?? '').trim();
      await tabTo(page, requests.getByRole('button', { name: new RegExp(tail) }).first(), `the job ${tail}`, {
        max: 120,
      });
      await pressInto(page, new RegExp(`^${tail}`), 'opening a job from the desk');

      // Cancelling the job asks first; Escape answers no, sends nothing and gives the focus back.
      const cancel = page.getByRole('button', { name: 'Cancel request' });
      await tabTo(page, cancel, 'Cancel request', { max: 120 });
      await page.keyboard.press('Enter');
      const question = page.getByRole('dialog', { name: `Cancel ${tail}?` });
      await expectFocusOn(
        page,
        question.getByRole('button', { name: 'Keep the job' }),
        'the cancel question',
      );
      await screenshot(page, `keyboard-desk-cancel-question-${size.name}.png`);
      await page.keyboard.press('Escape');
      await question.waitFor({ state: 'detached' });
      await expectFocusOn(page, cancel, 'the cancel question answered with Escape');
      const job = ctx.service.state.jobs.find((j) => j.tail === tail);
      check(job !== undefined && job.status !== 'CANCELLED', `the job ${tail} was cancelled`);

      await tabTo(page, page.locator('.screen-head button.back'), 'Back to the desk', {
        back: true,
        max: 120,
      });
      await pressInto(page, 'Dispatch desk', 'going back to the desk');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  };
}

export const KEYBOARD_FLOWS: Flow[] = KEYBOARD_SIZES.flatMap((size) => [
  operatorWalk(size),
  mechanicWalk(size),
  deskWalk(size),
]);
