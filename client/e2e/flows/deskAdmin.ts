// Browser flows of the desk's pages about the service itself, against the fake service: the owner
// reads the business figures over both windows and edits pricing (a refused field is named under
// it); an admin reads the audit trail and invites a mechanic; an owner demoted to admin while the
// business page is open gets the configuration page and no figures are asked for; the developer's
// home is the system status. Screenshots and the accessibility check come from the look kit.
import type { Page } from 'playwright-core';
import { DEVELOPER, OWNER } from '../../fake-service/testing/testCalls';
import { ADMIN, check, clientPage, signInThroughPage, type Flow, type FlowContext } from '../flow';
import { expectFocusOn } from '../keyboard';
import { look } from '../look';

async function openDeskAs(ctx: FlowContext, email: string): Promise<{ page: Page; errors: string[] }> {
  const opened = await clientPage(ctx);
  await signInThroughPage(opened.page, email);
  await opened.page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
  return opened;
}

/** Opens a desk section from the desk's row of tabs. */
async function goTo(page: Page, section: string): Promise<void> {
  await page.locator('.desk-nav').first().getByRole('button', { name: section }).click();
  await page.getByRole('heading', { name: section }).waitFor();
}

const asked = (ctx: FlowContext, path: string) =>
  ctx.service.requests.filter((r) => r.path === `/api/v1${path}`);

export const DESK_ADMIN_FLOWS: Flow[] = [
  {
    name: 'the owner reads the business figures against the window before and edits pricing, a refused field named under it',
    async run(ctx) {
      const { page, errors } = await openDeskAs(ctx, OWNER);
      await goTo(page, 'Business');
      await page.getByText('Last 30 days, compared with the 30 before.', { exact: false }).waitFor();
      await page.getByText('ready to take a job', { exact: false }).waitFor();
      await page.locator('.biz-stat').filter({ hasText: 'Paid to the bank' }).waitFor();
      await page.locator('.link-figures').waitFor();
      // The jobs closed out before these records and every job posted since, window by window.
      const store = ctx.service.store;
      const now = store.now().getTime();
      const window = (from: number, to: number) =>
        [...store.state.pastJobs.map((j) => j.closedAt), ...store.state.jobs.map((j) => j.postedAt)].filter(
          (at) => Date.parse(at) > now - from * 86_400_000 && Date.parse(at) <= now - to * 86_400_000,
        ).length;
      const postedCount = window(30, 0);
      const before = window(60, 30);
      const figure = (label: string) => page.locator('.biz-stat').filter({ hasText: label });
      const posted = figure('Jobs posted');
      check(
        (await posted.locator('.desk-stat-value').textContent()) === String(postedCount),
        `the window counts ${postedCount} jobs posted`,
      );
      check(
        (await posted.locator('.biz-delta').textContent()) ===
          `▲ ${Math.round(((postedCount - before) / before) * 100)}% vs previous, better`,
        `jobs posted are compared with the ${before} of the window before`,
      );
      // Open right now counts the open jobs as the overview does.
      const open = store.state.jobs.filter((j) => j.status !== 'COMPLETE' && j.status !== 'CANCELLED').length;
      const openNow = (await figure('Open right now').locator('.desk-stat-value').textContent())?.trim();
      check(openNow === String(open), `open right now reads ${openNow}, the overview counts ${open}`);
      await look(page, 'desk-business');

      const fold = page.locator('.desk-fold');
      await fold.locator('summary').click();
      const jet = page.getByRole('spinbutton', { name: 'Service fee: jet' });
      await jet.fill('120');
      // Saved from the keyboard: a refusal puts the focus on the refused field, a save on its line.
      const savePricing = page.getByRole('button', { name: 'Save pricing' });
      await savePricing.focus();
      await page.keyboard.press('Enter');
      const jetField = page.locator('.pricing-form .field').filter({ has: jet });
      await jetField.getByText('A percentage is at most 100.').waitFor();
      await expectFocusOn(page, jet, 'the pricing refused');
      check((await jet.inputValue()) === '120', 'the refused value was not kept in its field');
      await page.getByText('Some fields need attention. Look at Service fee: jet.').waitFor();
      check((await jet.getAttribute('aria-invalid')) === 'true', 'the refused field is not marked');
      const boundary = await jet.evaluate((input) => getComputedStyle(input).borderTopColor);
      const urgent = await jet.evaluate((input) => {
        const probe = document.createElement('span');
        probe.style.color = 'var(--urgent)';
        input.parentElement!.append(probe);
        const colour = getComputedStyle(probe).color;
        probe.remove();
        return colour;
      });
      check(boundary === urgent, `the refused field's boundary is ${boundary}, not the urgent ${urgent}`);
      await look(page, 'desk-pricing-refused');

      await page.keyboard.press('ControlOrMeta+A');
      await page.keyboard.type('16');
      await savePricing.focus();
      await page.keyboard.press('Enter');
      // The button stays where it was (waiting again, nothing changed since), and the line is read out.
      await page.getByRole('status').getByText('Saved. New matches use these rates.').waitFor();
      await expectFocusOn(page, savePricing, 'the pricing saved');
      await fold.getByText(/Last changed by Owen Price/).waitFor();
      const stored = ctx.service.store.deskAdmin.pricing;
      check(stored.jetFeePct === 16, `the service stored a jet fee of ${stored.jetFeePct}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'an admin reads the audit trail, narrows it to one job, and invites a mechanic, which the trail then shows',
    async run(ctx) {
      const { page, errors } = await openDeskAs(ctx, ADMIN);
      const tabs = await page.locator('.desk-nav').first().getByRole('button').allTextContents();
      check(!tabs.includes('Business'), `an admin is offered ${tabs.join(', ')}`);
      await goTo(page, 'Audit trail');
      const list = page.locator('.desk-list.desk-panel');
      await list.locator('.audit-row').first().waitFor();
      await look(page, 'desk-audit');

      const older = page.waitForResponse(
        (answer) => answer.url().includes('/admin/audit') && new URL(answer.url()).searchParams.has('after'),
      );
      await page.getByRole('button', { name: 'Older entries' }).click();
      check((await older).ok(), 'the older page of the audit trail was refused');
      await page.getByRole('button', { name: 'Back to the most recent' }).waitFor();
      await page.getByRole('button', { name: 'Back to the most recent' }).click();
      await list.getByRole('button', { name: 'N512QV, see everything for this' }).first().click();
      await page.getByText('Showing one target only.').waitFor();
      // The note follows the choice at once; the rows follow when the service's answer lands.
      await page
        .waitForFunction((wanted) => {
          const labels = [...document.querySelectorAll('.desk-list.desk-panel button')].map(
            (button) => button.textContent,
          );
          return labels.length > 1 && labels.every((text) => text === wanted);
        }, 'N512QV, see everything for this')
        .catch(async () => {
          const labels = await list.getByRole('button').allTextContents();
          check(false, `the narrowed trail shows ${labels.join(' | ')}`);
        });

      await goTo(page, 'Invite mechanics');
      await page.locator('.invite-goal-figure').waitFor();
      await page.getByLabel('Their name').fill('Rita Vance');
      await page.getByLabel('Where you met (only the desk sees this)').fill('Hangar 2 at KBJC');
      await page.getByRole('button', { name: 'Make their link' }).click();
      await page.getByText('Send this to Rita Vance').waitFor();
      await page
        .locator('.invite-made .report-words')
        .getByText(/https:\/\/\S+\/join\//)
        .waitFor();
      await page.locator('.report-list').getByText('Rita Vance', { exact: true }).waitFor();
      check((await page.getByLabel('Their name').inputValue()) === '', 'the name stayed in its field');
      await look(page, 'desk-invites-made');

      await goTo(page, 'Audit trail');
      await list.locator('.audit-row').first().filter({ hasText: 'Mechanic invited' }).waitFor();
      check(asked(ctx, '/admin/metrics').length === 0, "the admin's desk asked for the business figures");
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'an owner demoted to admin on the business page gets the configuration page, and no figures are asked for',
    async run(ctx) {
      // Signed in as the owner, the page is opened again: the account kept on the device still
      // says owner, and the service's fresh record, held back until the business page is open,
      // says admin (the owner was demoted since). The business view is on the stack when it lands.
      const { page, errors } = await openDeskAs(ctx, OWNER);
      let release: () => void = () => {};
      const released = new Promise<void>((done) => (release = done));
      await page.route('**/api/v1/me', async (route) => {
        await released;
        const answer = await route.fetch();
        const body = await answer.json();
        body.data.user.role = 'ADMIN';
        await route.fulfill({ response: answer, json: body });
      });
      await page.reload();
      await page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
      await goTo(page, 'Business');
      await page.getByText('Last 30 days, compared with the 30 before.', { exact: false }).waitFor();
      const figuresAsked = asked(ctx, '/admin/metrics').length;

      release();
      await page.getByRole('heading', { name: 'Configuration' }).waitFor();
      await page.locator('.config-lines').waitFor();
      const tabs = await page.locator('.desk-nav').first().getByRole('button').allTextContents();
      check(!tabs.includes('Business'), `the demoted owner is offered ${tabs.join(', ')}`);
      await look(page, 'desk-configuration');
      check(
        asked(ctx, '/admin/metrics').length === figuresAsked,
        'the figures were asked for again after the role changed',
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: "the developer's home tab is the system status",
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, DEVELOPER);
      await page.getByRole('heading', { name: 'System status' }).waitFor();
      await page.locator('.config-lines .desk-panel').first().waitFor();
      const summary = await page.locator('.desk-warning').textContent();
      check(summary === '4 of 8 working, 2 not working, 2 still to set up.', `the summary reads ${summary}`);
      const cards = await page.locator('.config-lines .chip', { hasText: 'Not configured' }).count();
      check(cards === 2, `the summary counts 2 still to set up beside ${cards} not configured cards`);
      const lit = page.getByRole('navigation', { name: 'Sections' }).locator('[aria-current="page"]');
      const tab = (await lit.textContent())?.trim();
      check(tab === 'System status', `the lit tab reads ${tab} on the system status page`);
      check((await page.locator('.desk-nav').count()) === 0, 'the developer sees the desk menu');
      await look(page, 'system-status');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
];
