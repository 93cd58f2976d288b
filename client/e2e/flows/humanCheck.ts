// Browser flows of the human check: a guarded request shows the service's page in a frame, and
// only the page's own answer sends the request again with the proof.
import { check, corePage, MECHANIC, PASSWORD, type Flow } from '../flow';

const FRAME = 'iframe[title="Checking you\'re a person"]';

export const HUMAN_CHECK_FLOWS: Flow[] = [
  {
    name: 'a guarded request is sent again with the proof from the framed human-check page only',
    async run(ctx) {
      ctx.service.requireHumanCheck({ path: '/auth/session', action: 'sign_in', proof: 'ts:ok' });
      const page = await corePage(ctx);
      await page.evaluate(
        ([email, password]) => {
          const outcome = window.quorvelCore!.api.signIn(email, password, 'Quorvel on this device').then(
            () => 'signed in',
            (error: { code?: string }) => `failed: ${error.code}`,
          );
          (window as unknown as { signInOutcome: Promise<string> }).signInOutcome = outcome;
        },
        [MECHANIC, PASSWORD],
      );
      const sessions = () => ctx.service.requests.filter((r) => r.path === '/api/v1/auth/session');

      const frame = page.locator(FRAME);
      await frame.waitFor();
      const src = new URL((await frame.getAttribute('src')) ?? '');
      const service = new URL(ctx.service.origin);
      check(src.host === service.host, `frame host ${src.host}`);
      check(src.pathname === '/human-check', `frame path ${src.pathname}`);
      check(src.searchParams.get('action') === 'sign_in', `action ${src.searchParams.get('action')}`);
      check(src.searchParams.get('origin') === ctx.origin, `origin ${src.searchParams.get('origin')}`);
      check(sessions().length === 1, `${sessions().length} sign-in requests before the check`);

      // A message that claims to be the proof but comes from another origin changes nothing.
      await page.evaluate(() => window.postMessage({ type: 'quorvel-human-proof', token: 'ok' }, '*'));
      await page.waitForTimeout(300);
      check(sessions().length === 1, 'a forged proof sent the request again');
      check(await frame.isVisible(), 'a forged proof closed the check');

      await page.frameLocator(FRAME).getByRole('button', { name: "I'm a person" }).click();
      const outcome = await page.evaluate(
        () => (window as unknown as { signInOutcome: Promise<string> }).signInOutcome,
      );
      check(outcome === 'signed in', outcome);
      const [first, second] = sessions();
      check(first.headers['x-human-proof'] === undefined, 'the first request carried a proof');
      check(second?.headers['x-human-proof'] === 'ts:ok', `proof ${second?.headers['x-human-proof']}`);
      check((await page.locator(FRAME).count()) === 0, 'the check stayed open');
      await page.close();
    },
  },
];
