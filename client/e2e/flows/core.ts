// The core's browser flows: the built client loads, the API client's headers and offline queue on
// the core test page, and signing in through the built client.
import {
  check,
  clientPage,
  corePage,
  MECHANIC,
  PASSWORD,
  signInThroughPage,
  TWO_STEP_OPERATOR,
  type Flow,
} from '../flow';

export const CORE_FLOWS: Flow[] = [
  {
    name: 'the built client loads and shows the wordmark',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.waitForFunction(() =>
        (document.getElementById('root')?.textContent ?? '').includes('Quorvel'),
      );
      // The page's own title until the client names the screen it shows.
      await page.waitForFunction(() => document.title === 'Sign in · Quorvel').catch(() => undefined);
      check((await page.title()) === 'Sign in · Quorvel', `title is ${await page.title()}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a signed-in request carries the client headers and the token',
    async run(ctx) {
      const page = await corePage(ctx);
      const role = await page.evaluate(
        async ([email, password]) => {
          const core = window.quorvelCore!;
          await core.api.signIn(email, password, 'Quorvel on this device');
          return (await core.api.me()).user.role;
        },
        [MECHANIC, PASSWORD],
      );
      check(role === 'MECHANIC', `role ${role}`);
      const me = ctx.service.requests.filter((r) => r.path === '/api/v1/me').at(-1);
      check(me, 'no GET /me reached the service');
      check(me.headers['x-client-platform'] === 'web', `platform ${me.headers['x-client-platform']}`);
      check(me.headers['x-client-version'] === '0.3.8', `version ${me.headers['x-client-version']}`);
      check(/^Bearer fake-/.test(me.headers.authorization ?? ''), 'no bearer token');
      check(me.headers.origin === ctx.origin, `origin ${me.headers.origin}`);
      await page.close();
    },
  },
  {
    name: 'a message written offline is queued and replayed when the connection returns',
    async run(ctx) {
      const page = await corePage(ctx);
      await page.evaluate(
        async ([email, password]) => {
          await window.quorvelCore!.api.signIn(email, password, 'Quorvel on this device');
        },
        [MECHANIC, PASSWORD],
      );
      await ctx.context.setOffline(true);
      const offline = await page.evaluate(async () => {
        const { api } = window.quorvelCore!;
        const sent = await api.sendMessage('job-matched', 'Wheels down in ten');
        return { sent, pending: await api.pendingWrites(), stored: localStorage.getItem('quorvel.queue.v1') };
      });
      check(offline.sent.delivered === false, 'the message was not queued');
      check(offline.pending === 1, `pending ${offline.pending}`);
      const queued = JSON.parse(offline.stored ?? '[]') as { id: string; path: string }[];
      check(queued[0]?.path === '/jobs/job-matched/messages', `queued ${offline.stored}`);

      // The connection returns; the queue has survived a reload and is replayed.
      await ctx.context.setOffline(false);
      await page.reload();
      await page.waitForFunction(() => document.getElementById('status')?.textContent === 'ready');
      const flushed = await page.evaluate(async () => {
        const { api } = window.quorvelCore!;
        const result = await api.flushQueue();
        return { sent: result?.sent.length, pending: await api.pendingWrites() };
      });
      check(flushed.sent === 1 && flushed.pending === 0, `flush ${JSON.stringify(flushed)}`);
      const posts = ctx.service.requests.filter((r) => r.method === 'POST' && r.path.endsWith('/messages'));
      check(posts.length === 1, `${posts.length} message posts reached the service`);
      check(posts[0].headers['idempotency-key'] === queued[0].id, 'the replay did not carry the write id');
      const job = ctx.service.state.jobs.find((j) => j.id === 'job-matched');
      check(job?.messages.at(-1)?.body === 'Wheels down in ten', 'the service has not got the message');
      await page.close();
    },
  },
  {
    name: 'a mechanic signs in through the built client and lands on the jobs tab',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      check(
        (await page.getByRole('button', { name: 'Jobs', exact: true }).getAttribute('aria-current')) ===
          'page',
        'the jobs tab is not the active one',
      );
      check(
        (await page.evaluate(() => localStorage.getItem('quorvel.token'))) !== null,
        'no token was stored',
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a two-step account signs in with its authenticator code',
    async run(ctx) {
      const page = await ctx.context.newPage();
      await page.goto(`${ctx.origin}/`);
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await signInThroughPage(page, TWO_STEP_OPERATOR);
      await page.getByLabel('Authentication code').fill('123456');
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      await page.close();
    },
  },
];
