// Browser flows of getting started, the tutorial and help against the fake service: a new mechanic
// reads how they earn, plays the tutorial through to the checklist and goes on duty, and is not
// shown the tutorial again after signing in anew; a new operator skips it, finishes the checklist
// once a card is on file elsewhere and asks a question from help; with reduced motion the scenes
// and the explainer stand still in their finished state. Screenshots are left in test-results.
import type { Page } from 'playwright-core';
import { saveCardFromProviderPage } from '../../fake-service/state/moneyState';
import { check, clientPage, MECHANIC, signInThroughPage, type Flow } from '../flow';
import { look } from '../look';

const NEW_PASSWORD = 'Hangar-four-2026';

async function openAccount(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Account', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
}

/** Animations running inside the tutorial's scenes. */
const sceneAnimations = (page: Page) =>
  page.evaluate(
    () =>
      document
        .getAnimations()
        .filter((a) => a.effect instanceof KeyframeEffect && a.effect.target?.closest('.ts') != null).length,
  );

async function applyAsMechanic(page: Page, email: string): Promise<void> {
  await page.getByLabel('First and last name').fill('Noor Haddad');
  await page.getByLabel('Phone').fill('(720) 555-0199');
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password').fill(NEW_PASSWORD);
  await page.getByLabel('A&P certificate number').fill('4567890');
  const airport = page.getByRole('combobox', { name: /Home base airport/ });
  await airport.fill('KA');
  await page.getByRole('option', { name: /KAPA/ }).click();
  await page.getByLabel('How far will you travel for a job?').selectOption('100 miles');
  await page.getByLabel('Years of experience').fill('8');
  await page.getByRole('button', { name: 'Submit application' }).click();
  await page.getByRole('button', { name: 'Continue' }).click();
}

export const HELP_SETUP_FLOWS: Flow[] = [
  {
    name: 'a new mechanic reads how they earn, plays the tutorial to the checklist and goes on duty; signed in again, no tutorial',
    async run(ctx) {
      const email = 'noor.haddad@example.test';
      const { page, errors } = await clientPage(ctx);
      await page.getByRole('button', { name: 'Join as a mechanic' }).click();
      await page.getByRole('button', { name: 'How you earn: keep your whole quote' }).click();
      const sheet = page.getByRole('dialog', { name: 'Your whole quote, paid sooner as you climb' });
      // The kept figure counts up once it is scrolled into view.
      await sheet.locator('.ladder-figure').scrollIntoViewIfNeeded();
      await sheet.locator('.ladder-figure .lm-num', { hasText: '$630.85' }).waitFor();
      await look(page, 'how-you-earn-sheet');
      await sheet.getByRole('button', { name: 'Apply now' }).click();
      await sheet.waitFor({ state: 'detached' });

      await applyAsMechanic(page, email);
      const tutorial = page.getByRole('dialog', { name: 'How Quorvel works for mechanics' });
      await tutorial.waitFor();
      await page.getByText('1 of 5', { exact: true }).waitFor();
      await look(page, 'tutorial-mechanic');
      // Each slide it moves to is read out.
      for (const [slide, said] of [
        [2, 'Slide 2 of 5: Your price, your call'],
        [3, 'Slide 3 of 5: Keep your whole quote'],
        [4, 'Slide 4 of 5: Paid fast, parts in full'],
        [5, 'Slide 5 of 5: You sign the logs'],
      ] as const) {
        await tutorial.getByRole('button', { name: 'Next' }).click();
        await page.getByText(`${slide} of 5`, { exact: true }).waitFor();
        await tutorial.locator('[aria-live="polite"]').getByText(said, { exact: true }).waitFor();
      }
      await tutorial.getByRole('button', { name: 'Find a job' }).click();
      await page.getByRole('heading', { name: 'Get set up', level: 1 }).waitFor();
      await page.getByText('0 of 2 done. Each step below has its own button.').waitFor();
      await page
        .getByText("Dispatch is checking your certificate. You'll be told the moment it's done.")
        .waitFor();
      await look(page, 'setup-mechanic');

      await page.getByRole('button', { name: 'Go on duty' }).click();
      await page.getByText("You're on duty.").waitFor();
      await page.getByText('1 of 2 done. Each step below has its own button.').waitFor();
      const account = ctx.service.state.accounts.find((a) => a.email === email);
      check(account?.mechanic?.isAvailable === true, 'the new mechanic is not on duty at the service');
      check(account?.tutorialSeen === true, 'the service was not told the tutorial was seen');

      // A new sign-in on a device that forgot everything: the service's own mark keeps it away.
      await openAccount(page);
      await page.getByRole('button', { name: 'Log out' }).click();
      await page.getByLabel('Email').waitFor();
      await page.evaluate(() => localStorage.clear());
      await signInThroughPage(page, email, NEW_PASSWORD);
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      await page.waitForResponse((r) => r.url().endsWith('/api/v1/me')).catch(() => undefined);
      check((await page.getByRole('dialog').count()) === 0, 'the tutorial came back after a new sign-in');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a new operator skips the tutorial, finishes the checklist once a card is on file, and asks a question',
    async run(ctx) {
      const email = 'ines.moreau@example.test';
      const { page, errors } = await clientPage(ctx);
      await page.getByRole('button', { name: 'Join as a pilot or aircraft owner' }).click();
      await page.getByLabel('First and last name').fill('Ines Moreau');
      await page.getByLabel('Email').fill(email);
      await page.getByLabel('Password').fill(NEW_PASSWORD);
      await page.getByRole('button', { name: 'Create account' }).click();
      await page
        .getByRole('dialog', { name: 'How Quorvel works' })
        .getByRole('button', { name: 'Skip' })
        .click();

      await openAccount(page);
      const row = page.getByRole('button', { name: /^Get set up/ });
      await row.getByText('1 of 2 done: what you need to post and pay').waitFor();
      await row.click();
      await page.getByText('1 of 2 done. Each step below has its own button.').waitFor();
      await look(page, 'setup-operator');

      // The card is added on the payment provider's page; coming back to the window reloads.
      const account = ctx.service.state.accounts.find((a) => a.email === email);
      check(account !== undefined, 'the new operator is not at the service');
      saveCardFromProviderPage(
        account,
        { id: 'card_visa_4242', brand: 'visa', last4: '4242', expMonth: 12, expYear: 2030 },
        new Date(),
      );
      await page.evaluate(() => window.dispatchEvent(new Event('focus')));
      await page
        .getByText(
          "You're all set. Post a job whenever an aircraft needs a mechanic, grounded today or booked for a later day.",
        )
        .waitFor();
      const cardsAnswered = page.waitForResponse((r) => r.url().endsWith('/api/v1/me/cards'));
      await page.getByRole('button', { name: 'Settings' }).click();
      await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
      await cardsAnswered;
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      check((await page.getByRole('button', { name: /^Get set up/ }).count()) === 0, 'the setup row stayed');

      await page.getByRole('button', { name: /^Help and FAQ/ }).click();
      await page.getByRole('heading', { name: 'Help and FAQ', level: 1 }).waitFor();
      await page.getByRole('button', { name: 'Email support@quorvel.test' }).waitFor();
      // The answers are filled with the service's own pricing: its posting hold is found by search.
      const holdPct = `${ctx.service.store.deskAdmin.pricing.postingHoldPct}%`;
      await page.getByRole('searchbox', { name: 'Search help' }).fill(holdPct);
      await page.getByText('Why is there a hold on my card when I post?').click();
      await page.getByText(`It is ${holdPct} of your budget`, { exact: false }).waitFor();
      await look(page, 'help-search');
      await page.getByRole('searchbox', { name: 'Search help' }).fill('');
      const question = 'Can I add a second person from my flight department to this account?';
      await page.getByLabel('Your question').fill(question);
      await page.getByRole('button', { name: 'Send question' }).click();
      await page.getByText("Thank you. Your question is with our team, and we'll answer by email.").waitFor();
      await look(page, 'help');
      const asked = ctx.service.store.helpQuestions.at(-1);
      check(
        asked?.question === question && asked.email === email,
        `the service has ${JSON.stringify(asked)}`,
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'with reduced motion the tutorial and the explainer show their finished pictures at once',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      await openAccount(page);
      await page.getByRole('button', { name: /^How it works/ }).click();
      await page.getByRole('heading', { name: 'How it works', level: 1 }).waitFor();

      // With motion, the first scene moves.
      await page.getByRole('button', { name: 'Watch the tutorial again' }).click();
      const tutorial = page.getByRole('dialog', { name: 'How Quorvel works for mechanics' });
      await tutorial.waitFor();
      check((await sceneAnimations(page)) > 0, 'the scenes do not move even without reduced motion');
      await tutorial.getByRole('button', { name: 'Skip' }).click();

      await page.emulateMedia({ reducedMotion: 'reduce' });
      await page.getByRole('button', { name: 'Watch the tutorial again' }).click();
      await tutorial.waitFor();
      for (const slide of [1, 2, 3, 4, 5]) {
        await page.getByText(`${slide} of 5`, { exact: true }).waitFor();
        check((await sceneAnimations(page)) === 0, `slide ${slide} moves under reduced motion`);
        if (slide < 5) await tutorial.getByRole('button', { name: 'Next' }).click();
      }
      const finished = await page.evaluate(() => ({
        bars: [...document.querySelectorAll('.tutorial [data-scene="levels"] .ts-bar')].map(
          (bar) => getComputedStyle(bar).transform,
        ),
        signature: getComputedStyle(document.querySelector('.tutorial .ts-sign')!).strokeDashoffset,
      }));
      check(
        finished.bars.length === 4 && finished.bars.every((t) => t === 'none'),
        `the bars stand at ${finished.bars.join(', ')}`,
      );
      check(
        finished.signature === '0px' || finished.signature === '0',
        `the signature is at ${finished.signature}`,
      );
      await look(page, 'tutorial-reduced-motion');
      await tutorial.getByRole('button', { name: 'Find a job' }).click();

      // The explainer: the kept figure is final and every block stands in place at once.
      await page.locator('.ladder-figure .lm-num', { hasText: '$630.85' }).waitFor();
      const hidden = await page.evaluate(
        () =>
          [...document.querySelectorAll('.lm-up')].filter((e) => getComputedStyle(e).opacity !== '1').length,
      );
      check(hidden === 0, `${hidden} blocks of the explainer are still hidden`);
      await look(page, 'how-it-works');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
