// Browser flows of the style sheet: every screen of this build in both themes at 390, 1000 and
// 1280 px (screenshots in client/test-results, axe-core without a serious or critical finding),
// and a table of the sheet's edge cases read from computed styles. The signed-out pages and the
// frame come from the built client; the UI kit's pieces, each in the states worth seeing, from a
// small test page.
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { deployDir, readDeployment } from '../../deployment';
import { CHROMIUM, CHROMIUM_FLAGS } from '../chromium';
import {
  ADMIN,
  check,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  TWO_STEP_OPERATOR,
  type Flow,
  type FlowContext,
  newDevice,
} from '../flow';
import { look, setTheme } from '../look';
import { startTileServer } from '../tileServer';
import { testPage } from '../testPage';
import { openJob } from './jobPage';

const deployment = readDeployment(join(deployDir, 'loopback.json'));
const lookPageOrigin = async () => (await testPage('e2e/pages/styles')).origin;

/** Opens a page and collects its errors; `problems()` names them. */
async function openPage(context: BrowserContext, url: string) {
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource'))
      errors.push(message.text());
  });
  await page.goto(url);
  return { page, problems: () => errors };
}

async function showLookPage(context: BrowserContext, show: string) {
  const opened = await openPage(context, `${await lookPageOrigin()}/?show=${show}`);
  await opened.page.locator('main').first().waitFor();
  return opened;
}

/** Waits for the maps to have drawn: both maps' canvases and their markers, then two frames. */
async function mapsDrawn(page: Page): Promise<void> {
  await page.waitForFunction(
    () =>
      document.querySelectorAll('canvas.maplibregl-canvas').length === 2 &&
      document.querySelectorAll('.jobs-map-pin').length === 2 &&
      document.querySelector('.street-map-pin.mechanic') !== null,
  );
  await page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(null)))),
  );
}

/** A token's value as the page resolves it: a colour in rgb() form, or any other value as is. */
function resolvedColour(page: Page, token: string): Promise<string> {
  return page.evaluate((name) => {
    const probe = document.createElement('span');
    probe.style.color = `var(${name})`;
    document.body.append(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  }, token);
}

/** The forty tokens: dark value, light value (the same where one value is given). */
const TOKENS: [string, string, string?][] = [
  ['--canvas', '#0b1420', '#f5f0e6'],
  ['--surface', '#0d1826', '#fffdf8'],
  ['--brass', '#c9a86a', '#866225'],
  ['--brass-hover', '#e0c48c', '#6f5020'],
  ['--brass-wash', '#c9a86a0f', '#8662250f'],
  ['--brass-tint', '#c9a86a1f', '#8662251f'],
  ['--on-brass', '#0b1420', '#fffdf8'],
  ['--ink', '#f2ece0', '#0b1420'],
  ['--ink-soft', '#f2ece0b8', '#0b1420c7'],
  ['--muted', '#f2ece099', '#0b1420a8'],
  ['--faint', '#f2ece08a', '#0b14209e'],
  ['--line', '#c9a86a2e', '#86622538'],
  ['--line-strong', '#c9a86a47', '#8662255c'],
  ['--urgent', '#e7897a', '#b03a2a'],
  ['--urgent-wash', '#d658472e', '#b03a2a17'],
  ['--pending', '#e0c48c', '#866225'],
  ['--good', '#8fbfa0', '#2d7049'],
  ['--good-wash', '#8fbfa029', '#2d704917'],
  ['--good-line', '#8fbfa073', '#2d704966'],
  ['--field', '#f2ece00f', '#fffdf8'],
  ['--field-line', '#f2ece068', '#0b142088'],
  ['--surface-hover', '#0f1c2c', '#f1ead9'],
  ['--track', '#f2ece014', '#0b142014'],
  ['--scrim', '#03060c99', '#0b142066'],
  ['--viewer', '#05080e', '#0b1420'],
  ['--map-ground', '#121822', '#efeadf'],
  ['--map-ctl', '#1e2532', '#fffdf8'],
  ['--map-ctl-ink', '#e6e9ef', '#0b1420'],
  ['--map-ctl-line', '#ffffff1a', '#0b142029'],
  ['--map-attrib', '#121822d9', '#fffdf8e6'],
  ['--map-attrib-ink', '#aab2c0', '#4a5361'],
  ['--map-dot', '#fff', '#1b2433'],
  ['--map-dot-ring', '#1b2433', '#fff'],
  ['--map-pulse', '#ffffff59', '#1b24334d'],
  ['--map-pulse-out', '#fff0', '#1b243300'],
  ['--radius-ctl', '10px'],
  ['--radius-card', '16px'],
  [
    '--font-sans',
    '"Archivo", "Segoe UI", Roboto, "Noto Color Emoji", ui-sans-serif, system-ui, -apple-system, sans-serif',
  ],
  ['--font-display', '"Newsreader", Georgia, "Times New Roman", "Noto Color Emoji", ui-serif, serif'],
  [
    '--font-mono',
    '"IBM Plex Mono", "SFMono-Regular", "Cascadia Mono", Menlo, "Noto Color Emoji", ui-monospace, monospace',
  ],
];

type EdgeCase = [name: string, run: (ctx: FlowContext) => Promise<void>];

const EDGE_CASES: EdgeCase[] = [
  [
    'every token takes its value in each theme, with the colour scheme',
    async (ctx) => {
      const { page } = await openPage(ctx.context, `${ctx.origin}/`);
      await page.getByLabel('Email').waitFor();
      for (const [theme, column] of [
        ['dark', 1],
        ['light', 2],
      ] as const) {
        await setTheme(page, theme);
        const read = await page.evaluate(
          (names) => {
            const style = getComputedStyle(document.documentElement);
            return {
              scheme: style.colorScheme,
              values: names.map((name) => style.getPropertyValue(name).trim().replaceAll("'", '"')),
            };
          },
          TOKENS.map(([name]) => name),
        );
        check(read.scheme === theme, `${theme}: the root's colour scheme is ${read.scheme}`);
        const wrong = TOKENS.flatMap((row, i) => {
          const want = (row[column] ?? row[1]).toLowerCase();
          return read.values[i].toLowerCase() === want ? [] : [`${row[0]} is ${read.values[i]}, not ${want}`];
        });
        check(TOKENS.length === 40, `${TOKENS.length} tokens in the table`);
        check(wrong.length === 0, `${theme}: ${wrong.join('; ')}`);
      }
      await page.close();
    },
  ],
  [
    'at 640 px the tab bar sits at the bottom of the window, at 641 px above the content',
    async (ctx) => {
      const { page } = await openPage(ctx.context, `${ctx.origin}/`);
      await signInThroughPage(page, MECHANIC);
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      for (const [width, bottom] of [
        [640, true],
        [641, false],
      ] as const) {
        await page.setViewportSize({ width, height: 700 });
        const place = await page.evaluate(() => {
          const bar = document.querySelector('.tabbar')!.getBoundingClientRect();
          const heading = document.querySelector('main h1')!.getBoundingClientRect();
          return { top: bar.top, bottom: bar.bottom, height: innerHeight, above: bar.bottom <= heading.top };
        });
        if (bottom)
          check(
            Math.abs(place.bottom - place.height) < 1 && !place.above,
            `${width} px: ${JSON.stringify(place)}`,
          );
        else check(place.above && place.bottom < place.height / 2, `${width} px: ${JSON.stringify(place)}`);
      }
      await page.close();
    },
  ],
  [
    'a grounded-now card has a plain left border on a phone-wide window and a red one from 641 px',
    async (ctx) => {
      const { page } = await showLookPage(ctx.context, 'cards');
      for (const theme of ['dark', 'light'] as const) {
        await setTheme(page, theme);
        for (const [width, token, px] of [
          [640, '--line', '1px'],
          [641, '--urgent', '3px'],
        ] as const) {
          await page.setViewportSize({ width, height: 800 });
          // The border's colour changes over a short transition; the check reads its end.
          await page.evaluate(() =>
            Promise.all(
              document
                .getAnimations()
                .filter((a) => a instanceof CSSTransition)
                .map((a) => a.finished),
            ),
          );
          const border = await page.evaluate(() => {
            const card = getComputedStyle(document.querySelector('.job-card.urgency-grounded_now')!);
            return { width: card.borderLeftWidth, colour: card.borderLeftColor };
          });
          const want = await resolvedColour(page, token);
          check(
            border.width === px && border.colour === want,
            `${theme} ${width} px: ${JSON.stringify(border)}, wanted ${px} ${want}`,
          );
        }
      }
      await page.close();
    },
  ],
  [
    'a page with the bottom tab bar keeps its last content clear of the bar',
    async (ctx) => {
      const { page } = await showLookPage(ctx.context, 'cards');
      await page.setViewportSize({ width: 390, height: 700 });
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const layout = await page.evaluate(() => {
        const main = document.querySelector('main.shell.with-tabs')!;
        const last = main.lastElementChild!.getBoundingClientRect();
        return {
          padding: getComputedStyle(main).paddingBottom,
          lastBottom: last.bottom,
          barTop: document.querySelector('.tabbar')!.getBoundingClientRect().top,
        };
      });
      check(layout.padding === '96px', `bottom padding ${layout.padding}`);
      check(
        layout.lastBottom <= layout.barTop,
        `the last content ends at ${layout.lastBottom}, the bar starts at ${layout.barTop}`,
      );
      await page.close();
    },
  ],
  [
    "a job card's action button works although the whole card opens the job",
    async (ctx) => {
      const { page } = await showLookPage(ctx.context, 'cards');
      const card = page.locator('.job-card.urgency-grounded_now').first();
      const presses = () => page.evaluate(() => window.quorvelLook!.presses.slice());
      await card.getByRole('button', { name: 'Take job' }).click();
      check((await presses()).join() === 'take grounded', `after the action: ${(await presses()).join()}`);
      // A press on the issue text, far from the tail link, opens the job.
      // The card's layer lies over the text, so the press is made where the text is.
      const issue = await card.locator('.issue').boundingBox();
      check(issue, 'the card shows no issue');
      await page.mouse.click(issue.x + issue.width / 2, issue.y + issue.height / 2);
      check(
        (await presses()).join() === 'take grounded,open grounded',
        `after a press on the card: ${(await presses()).join()}`,
      );
      await page.close();
    },
  ],
  [
    'with reduced motion the tracker shows a still half-filled step',
    async (ctx) => {
      const { page } = await showLookPage(ctx.context, 'cards');
      const runner = () =>
        page.evaluate(() => {
          const fill = document.querySelector('.tracker-seg.now .tracker-fill')!;
          const after = getComputedStyle(fill, '::after');
          return {
            animation: after.animationName,
            share: parseFloat(after.width) / fill.getBoundingClientRect().width,
          };
        });
      check((await runner()).animation === 'tracker-run', `the runner: ${JSON.stringify(await runner())}`);
      await page.emulateMedia({ reducedMotion: 'reduce' });
      const still = await runner();
      check(
        still.animation === 'none' && Math.abs(still.share - 0.5) < 0.02,
        `reduced: ${JSON.stringify(still)}`,
      );
      await page.close();
    },
  ],
];

/** On a touch screen every button, link buttons included, is at least 44 px high; tail links not. */
const TOUCH_CASE: EdgeCase = [
  'on a touch screen every button is at least 44 px high, tail-number links are not',
  async (ctx) => {
    const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
    const touch = await newDevice(browser, {
      hasTouch: true,
      isMobile: true,
      viewport: { width: 390, height: 800 },
    });
    try {
      const heights = async (page: Page, selector: string) =>
        page
          .locator(selector)
          .evaluateAll((els) =>
            els
              .filter((el) => (el as HTMLElement).offsetParent !== null)
              .map((el) => [el.textContent?.trim() ?? '', el.getBoundingClientRect().height] as const),
          );
      const signin = await touch.newPage();
      await signin.goto(`${ctx.origin}/`);
      await signin.getByLabel('Email').waitFor();
      check(
        await signin.evaluate(() => matchMedia('(pointer: coarse)').matches),
        'the pointer is not coarse',
      );
      const low = (await heights(signin, 'button, input, select')).filter(([, h]) => h < 44);
      check(low.length === 0, `below 44 px on the sign-in page: ${JSON.stringify(low)}`);

      const cards = await touch.newPage();
      await cards.goto(`${await lookPageOrigin()}/?show=cards`);
      await cards.locator('.job-card').first().waitFor();
      const buttons = (await heights(cards, 'button:not(.link-tail)')).filter(([, h]) => h < 44);
      check(buttons.length === 0, `buttons below 44 px: ${JSON.stringify(buttons)}`);
      const tails = await heights(cards, '.job-card .link-tail');
      check(tails.length > 0 && tails.every(([, h]) => h < 44), `tail links: ${JSON.stringify(tails)}`);
    } finally {
      await browser.close();
    }
  },
];

async function frameLooks(ctx: FlowContext): Promise<void> {
  const { page, problems } = await openPage(ctx.context, `${ctx.origin}/`);
  // The account's answer says that this client is out of date and the name is incomplete,
  // so that both of the frame's banners show.
  await page.route('**/api/v1/me', async (route) => {
    const response = await route.fetch();
    const body = (await response.json()) as { data: Record<string, Record<string, unknown>> };
    body.data.user.nameIncomplete = true;
    body.data.client = {
      standing: 'stale',
      message: 'This version of Quorvel is out of date. Update it soon.',
    };
    await route.fulfill({ response, json: body });
  });
  await signInThroughPage(page, MECHANIC);
  await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
  await page.getByText('Your account has no last name.', { exact: false }).waitFor();
  await look(page, 'frame-banners');
  await page.unroute('**/api/v1/me');
  await page.getByRole('button', { name: 'Account' }).click();
  await page.getByRole('button', { name: 'Log out' }).click();
  await signInThroughPage(page, MECHANIC);
  await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
  await look(page, 'frame-mechanic');
  await page.getByRole('button', { name: 'Account' }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await look(page, 'frame-account');
  await page.getByRole('button', { name: 'Log out' }).click();
  await signInThroughPage(page, ADMIN);
  await page.getByRole('heading', { name: 'Desk' }).waitFor();
  await look(page, 'frame-desk');
  check(problems().length === 0, `page errors: ${problems().join('; ')}`);
  await page.close();
}

export const STYLE_FLOWS: Flow[] = [
  {
    name: 'the signed-out pages look right in both themes at three widths',
    async run(ctx) {
      const { page, problems } = await openPage(ctx.context, `${ctx.origin}/`);
      await page.getByLabel('Email').waitFor();
      await look(page, 'signin');
      await page.getByLabel('Email').fill(MECHANIC);
      await page.getByLabel('Password').fill('not the password');
      await page.getByRole('button', { name: 'Sign in' }).click();
      await page.getByRole('alert').waitFor();
      await look(page, 'signin-error');
      await page.getByRole('button', { name: 'Forgot your password?' }).click();
      await page.getByRole('button', { name: 'Email me a link' }).waitFor();
      await look(page, 'forgot');
      // The fake service keeps no mail; the service's answer is given here.
      await page.route('**/api/v1/auth/password-reset', (route) =>
        route.fulfill({
          json: { data: { message: 'If that email has an account, a reset link is on its way.' } },
        }),
      );
      await page.getByLabel('Email').fill(MECHANIC);
      await page.getByRole('button', { name: 'Email me a link' }).click();
      await page.getByText('The link opens on the website.', { exact: false }).waitFor();
      await look(page, 'forgot-sent');
      await page.getByRole('button', { name: 'Back to sign in' }).click();
      await page.getByRole('button', { name: 'Join as a pilot or aircraft owner' }).click();
      await page.getByRole('button', { name: 'Create account' }).waitFor();
      await look(page, 'signup');
      await page.getByRole('button', { name: 'Apply to take AOG jobs' }).click();
      await page.getByRole('button', { name: 'Submit application' }).waitFor();
      await look(page, 'apply');
      // A refused application, as the service words one, with a message under each field.
      await page.route('**/api/v1/auth/signup/mechanic', (route) =>
        route.fulfill({
          status: 400,
          json: {
            error: {
              code: 'invalid_request',
              message: 'Check the marked fields.',
              details: { fullName: 'Enter your first and last name.', phone: 'Enter a phone number.' },
            },
          },
        }),
      );
      await page.getByRole('button', { name: 'Submit application' }).click();
      await page.getByText('Enter a phone number.').waitFor();
      await look(page, 'apply-errors');
      await page.getByRole('button', { name: 'Back', exact: true }).click();
      await signInThroughPage(page, TWO_STEP_OPERATOR);
      await page.getByLabel('Authentication code').waitFor();
      await look(page, 'signin-code');
      check(problems().length === 0, `page errors: ${problems().join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'the app frame, its tab bar, banners and stand-ins look right in both themes at three widths',
    async run(ctx) {
      // The mechanic's jobs tab shows the board's map, which asks the tile server.
      const tiles = await startTileServer(deployment.tileServer);
      try {
        await frameLooks(ctx);
      } finally {
        await tiles.stop();
      }
    },
  },
  {
    name: 'job cards, the tracker, empty states and the lock screen look right in both themes',
    async run(ctx) {
      for (const [show, name] of [
        ['cards', 'job-cards'],
        ['lock', 'lock-screen'],
      ] as const) {
        const { page, problems } = await showLookPage(ctx.context, show);
        if (show === 'lock') await page.getByRole('alert').waitFor();
        await look(page, name);
        check(problems().length === 0, `${name}: page errors: ${problems().join('; ')}`);
        await page.close();
      }
    },
  },
  {
    name: 'the maps, the radar and the share control look right in both themes',
    async run(ctx) {
      const tiles = await startTileServer(deployment.tileServer);
      try {
        const maps = await showLookPage(ctx.context, 'maps');
        await look(maps.page, 'maps', { settle: mapsDrawn });
        check(maps.problems().length === 0, `maps: page errors: ${maps.problems().join('; ')}`);
        await maps.page.close();
        const radar = await showLookPage(ctx.context, 'radar');
        await radar.page.locator('svg.radar').first().waitFor();
        await look(radar.page, 'maps-radar');
        await radar.page.close();
      } finally {
        await tiles.stop();
      }
    },
  },
  {
    name: 'a 300-character word in the texts of users and reports wraps inside its box at every width',
    async run(ctx) {
      // Names, job texts, a message and a report without a single space, as a paste can give them.
      const word = 'Q'.repeat(300);
      const { accounts, jobs } = ctx.service.state;
      accounts.find((account) => account.email === MECHANIC)!.fullName = `Mia ${word}`;
      accounts.find((account) => account.email === OPERATOR)!.fullName = `Omar ${word}`;
      jobs.find((job) => job.id === 'job-aog-kapa')!.issue = `${word} left magneto`;
      const matched = jobs.find((job) => job.id === 'job-matched')!;
      matched.issue = `${word} alternator warning`;
      matched.contact = { ...matched.contact, name: `Dana ${word}` };
      matched.messages = matched.messages.map((message) => ({ ...message, body: `${word} east ramp` }));
      const report = [...ctx.service.store.jobSides.values()]
        .flatMap((side) => side.incidents)
        .find((incident) => incident.id === 'inc-seed-safety')!;
      report.description = `${word} alternator bracket`;

      // The mechanic's jobs tab shows the board's map, which asks the tile server.
      const tiles = await startTileServer(deployment.tileServer);
      try {
        await longWordLooks(ctx, word);
      } finally {
        await tiles.stop();
      }
    },
  },
  ...[...EDGE_CASES, TOUCH_CASE].map(([name, run]) => ({ name: `edge case: ${name}`, run })),
];

/**
 * The board, the profile, a job and its conversation, and the desk's job and Reports pages with the
 * long word in them: no sideways scroll.
 */
async function longWordLooks(ctx: FlowContext, word: string): Promise<void> {
  const { page, problems } = await openPage(ctx.context, `${ctx.origin}/`);
  await signInThroughPage(page, MECHANIC);
  await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
  await page.getByText(word, { exact: false }).first().waitFor();
  await look(page, 'long-word-board', { noSideways: true });
  await page.getByRole('button', { name: 'Account' }).click();
  await page.getByRole('button', { name: /^Profile/ }).click();
  await page.getByText(word, { exact: false }).first().waitFor();
  await look(page, 'long-word-profile', { noSideways: true });
  await page.locator('.screen-head button.back').click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await page.getByRole('button', { name: 'Log out' }).click();
  await signInThroughPage(page, ADMIN);
  await page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
  await page.locator('#requests').getByRole('button', { name: 'N3141M' }).click();
  await page.getByRole('heading', { name: /^N3141M/ }).waitFor();
  await page.getByText(word, { exact: false }).first().waitFor();
  await look(page, 'long-word-desk-job', { noSideways: true });
  await page.locator('.screen-head button.back').click();
  await page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
  await page.locator('.desk-nav').getByRole('button', { name: 'Reports', exact: true }).click();
  await page.getByRole('heading', { name: 'Reports', level: 1 }).waitFor();
  await page.getByText(word, { exact: false }).first().waitFor();
  await look(page, 'long-word-desk-reports', { noSideways: true });
  check(problems().length === 0, `page errors: ${problems().join('; ')}`);
  await page.close();

  const job = await openJob(ctx, ctx.context, OPERATOR, 'job-matched');
  await job.page.getByText(word, { exact: false }).first().waitFor();
  await look(job.page, 'long-word-job', { noSideways: true });
  await job.page.getByRole('region', { name: 'Chat' }).getByRole('button').click();
  await job.page.getByRole('textbox', { name: 'Write a message' }).waitFor();
  await look(job.page, 'long-word-conversation', { noSideways: true });
  check(job.errors.length === 0, `job page errors: ${job.errors.join('; ')}`);
  await job.page.close();
}
