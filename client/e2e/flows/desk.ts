// Browser flows of the dispatch desk against the fake service: an admin works the overview (a
// queue page turned, the roster looked up, a mechanic suspended and the suspension lifted), then
// works jobs (one matched, its status corrected, another cancelled); a mechanic is refused at every
// desk address and never downloads the desk. What a mechanic sees afterwards is checked through
// the mechanic's own answers from the service. Screenshots and the accessibility check come from
// the look kit.
import type { Page } from 'playwright-core';
import { ROUTES } from '../../src/core/api/apiRoutes';
import { MECHANIC_SUSPENDED } from '../../fake-service/routes/job';
import { callService, signInToService } from '../../fake-service/testing/testCalls';
import { ADMIN, check, clientPage, MECHANIC, signInThroughPage, type Flow, type FlowContext } from '../flow';
import { look } from '../look';

async function openDesk(ctx: FlowContext): Promise<{ page: Page; errors: string[] }> {
  const opened = await clientPage(ctx);
  await signInThroughPage(opened.page, ADMIN);
  await opened.page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
  await opened.page.getByRole('heading', { name: 'Open requests' }).waitFor();
  return opened;
}

/** The computed value of a style property of the first element the selector finds. */
async function styleAt(page: Page, width: number, selector: string, property: string): Promise<string> {
  await page.setViewportSize({ width, height: 900 });
  return page
    .locator(selector)
    .first()
    .evaluate((el, name) => getComputedStyle(el).getPropertyValue(name), property);
}

const notice = (page: Page, text: string) =>
  page.locator('.notice').getByText(text, { exact: true }).waitFor();

export const DESK_FLOWS: Flow[] = [
  {
    name: 'an admin pages the queue, looks up a mechanic, suspends them (they cannot take work) and lifts it',
    async run(ctx) {
      const { page, errors } = await openDesk(ctx);
      await look(page, 'desk-overview');
      for (const [width, selector, shown] of [
        [760, '#requests thead', 'none'],
        [761, '#requests thead', 'table-header-group'],
        [1000, '#mechanics thead', 'none'],
        [1001, '#mechanics thead', 'table-header-group'],
      ] as const) {
        const display = await styleAt(page, width, selector, 'display');
        check(display === shown, `at ${width} px ${selector} is ${display}, not ${shown}`);
      }
      await page.setViewportSize({ width: 1280, height: 900 });

      const requests = page.locator('#requests');
      const firstTail = await requests.locator('tbody .tail').first().textContent();
      await requests.getByRole('button', { name: 'Show more' }).click();
      await requests.getByRole('button', { name: 'Back to start' }).waitFor();
      // The pager follows the query at once; the rows follow when the service's answer lands.
      await page
        .waitForFunction(
          (before) => document.querySelector('#requests tbody .tail')?.textContent !== before,
          firstTail,
        )
        .catch(() => check(false, 'the next page of the queue shows the same first row'));
      const paged = ctx.service.requests.filter((r) => r.path === '/api/v1/admin/overview').at(-1);
      check(paged?.query.q === '3', `the page turn sent ${JSON.stringify(paged?.query)}`);

      const roster = page.locator('#mechanics');
      await roster.getByRole('tab', { name: /^All/ }).click();
      await roster.getByLabel('Look up a mechanic').fill('Torres');
      await roster.getByRole('button', { name: 'Look up', exact: true }).click();
      await roster.getByText('1 found').waitFor();
      check((await roster.locator('tbody tr').count()) === 1, 'the look-up shows more than Mia');

      await roster.getByRole('button', { name: 'Suspend', exact: true }).click();
      await roster
        .getByLabel('Why Mia Torres is being suspended')
        .fill('Operator reported unsigned logbook entries.');
      await look(page, 'desk-roster-suspending');
      await roster.getByRole('button', { name: 'Suspend Mia Torres' }).click();
      await notice(page, 'Mia Torres is suspended pending review.');
      await roster.getByRole('button', { name: 'Lift suspension' }).waitFor();

      const token = await signInToService(ctx.service, MECHANIC, 'flow');
      const refused = await callService(ctx.service, 'POST', '/api/v1/jobs/job-aog-kapa/acceptance', {
        token,
      });
      check(refused.status === 403, `a suspended mechanic's acceptance answered ${refused.status}`);
      check(
        refused.body.error.message === MECHANIC_SUSPENDED,
        `the refusal read ${refused.body.error.message}`,
      );

      await roster.getByRole('button', { name: 'Lift suspension' }).click();
      await notice(page, 'Mia Torres can take work again.');
      const mia = ctx.service.state.accounts.find((a) => a.email === MECHANIC);
      check(mia?.mechanic?.isSuspended === false, 'the suspension was not lifted');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'an admin matches a job from the queue (the mechanic then has it), corrects its status and cancels another',
    async run(ctx) {
      const { page, errors } = await openDesk(ctx);
      await page.locator('#requests').getByRole('button', { name: 'N512QV' }).click();
      await page.getByRole('heading', { name: 'N512QV · KAPA' }).waitFor();
      await look(page, 'desk-job-open');
      const columns = async (width: number) =>
        (await styleAt(page, width, '.desk-cols', 'grid-template-columns')).split(' ').length;
      check((await columns(960)) === 1, 'at 960 px the desk job page is not one column');
      check((await columns(961)) === 2, 'at 961 px the desk job page is not two columns');
      await page.setViewportSize({ width: 1280, height: 900 });

      const mia = page.locator('.desk-list-row').filter({ hasText: 'Mia Torres' });
      await mia.getByRole('button', { name: 'Match this mechanic' }).click();
      await notice(page, 'Matched Mia Torres. They and the operator have been told.');
      const token = await signInToService(ctx.service, MECHANIC, 'flow');
      const theirs = await callService(ctx.service, 'GET', '/api/v1/jobs/job-aog-kapa', { token });
      check(
        theirs.body.data?.viewerRole === 'MECHANIC' && theirs.body.data.status === 'MATCHED',
        `the mechanic sees ${JSON.stringify(theirs.body.data?.viewerRole)} ${JSON.stringify(theirs.body.data?.status)}`,
      );

      await page.getByText('Correct the status by hand').click();
      await page.getByLabel('Note for Set en route').fill('Mechanic called from the road.');
      await page.getByRole('button', { name: 'Set en route' }).click();
      await notice(page, 'Done.');
      await page.locator('.desk-timeline').getByText('Mechanic called from the road.').waitFor();
      const job = ctx.service.state.jobs.find((j) => j.id === 'job-aog-kapa');
      check(job?.status === 'EN_ROUTE', `the corrected job is ${job?.status}`);
      await look(page, 'desk-job-corrected');

      await page.getByRole('main').getByRole('button', { name: 'Desk' }).click();
      // Page through the open requests until the job is on the screen.
      const requests = page.locator('#requests');
      const wanted = requests.getByRole('button', { name: 'N900GJ' });
      for (let turn = 0; turn < 10 && (await wanted.count()) === 0; turn++) {
        const answered = page.waitForResponse((r) => r.url().includes('/api/v1/admin/overview'));
        await requests.getByRole('button', { name: 'Show more' }).click();
        await answered;
        await page.waitForFunction(() => document.querySelector('#requests [aria-busy="true"]') === null);
      }
      await wanted.click();
      await page.getByRole('heading', { name: 'N900GJ · KGJT' }).waitFor();
      page.once('dialog', (dialog) => {
        check(dialog.message() === 'Cancel N900GJ?', `the confirmation read ${dialog.message()}`);
        void dialog.accept();
      });
      await page.getByRole('button', { name: 'Cancel request' }).click();
      await notice(page, 'Done.');
      const cancelled = ctx.service.state.jobs.find((j) => j.id === 'job-far-kgjt');
      check(cancelled?.status === 'CANCELLED', `the cancelled job is ${cancelled?.status}`);
      await page.getByRole('button', { name: 'Cancel request' }).waitFor({ state: 'detached' });
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a mechanic is refused at every desk address the client knows and never downloads the desk',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      const assets: string[] = [];
      page.on('request', (request) => assets.push(new URL(request.url()).pathname));
      await signInThroughPage(page, MECHANIC);
      await page.getByRole('button', { name: 'Jobs', exact: true }).waitFor();
      const token = await page.evaluate(() => localStorage.getItem('quorvel.token'));
      check(token, 'the client stored no token');
      const desk = Object.values(ROUTES).filter((route) => route.path.startsWith('/admin/'));
      check(desk.length > 10, `only ${desk.length} desk addresses in the client's table`);
      for (const route of desk) {
        const path = `/api/v1${route.path.replace(/\{\w+\}/g, 'x-1')}`;
        const answer = await callService(ctx.service, route.method, path, {
          token,
          body: route.method === 'GET' ? undefined : {},
        });
        check(answer.status === 403, `${route.method} ${path} answered a mechanic ${answer.status}`);
      }
      const deskAssets = assets.filter((path) => /\/assets\/desk-/.test(path));
      check(deskAssets.length === 0, `a mechanic downloaded ${deskAssets.join(', ')}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
