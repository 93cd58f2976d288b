// Browser flows of waits that end: an answer the service never gives ends at the request's time
// limit in the screen's error line and "Try again", and a chunk of the client whose fetch failed
// is fetched again when the user tries again.
import type { Page } from 'playwright-core';
import { check, clientPage, OPERATOR, signInThroughPage, type Flow, afterTimer } from '../flow';
import { look } from '../look';

/**
 * Fails every fetch of the chunk whose file name begins with `name` until the returned function
 * lets them through; that function gives how many fetches were asked for.
 */
async function failChunk(page: Page, name: string): Promise<() => number> {
  let asked = 0;
  let failing = true;
  await page.route(new RegExp(`/assets/${name}-[^/]*\\.js$`), async (route) => {
    asked += 1;
    if (failing) await route.abort('connectionreset');
    else await route.continue();
  });
  return () => {
    failing = false;
    return asked;
  };
}

export const NO_ANSWER_FLOWS: Flow[] = [
  {
    name: 'the first answer about the account never comes: at its limit the jobs tab says so and asks again',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      ctx.service.failWith({ method: 'GET', path: '/me', status: 'hang', times: 1 });
      await signInThroughPage(page, OPERATOR);
      await page.getByText('Checking your account…', { exact: true }).waitFor();
      // The read's limit is 20 seconds; the line comes then, not at once.
      await page
        .getByRole('alert')
        .filter({ hasText: 'The service did not answer in time. Try again.' })
        .waitFor(afterTimer(20_000));
      await look(page, 'account-check-no-answer');
      await page.getByRole('button', { name: 'Try again' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
  {
    name: 'the signed-in frame whose chunk failed to come is fetched again by "Try again"',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      const letThrough = await failChunk(page, 'SignedInFrame');
      // The sign-in page asks for the frame's chunk once it is painted, and signing in asks again.
      await page.reload();
      await signInThroughPage(page, OPERATOR);
      await page.getByText('Quorvel could not be shown.', { exact: true }).waitFor();
      await look(page, 'frame-chunk-failed');
      const failed = letThrough();
      await page.getByRole('button', { name: 'Try again' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).waitFor();
      check(letThrough() > failed, "the frame's chunk was not asked for again");
      check(
        errors.every((error) => /dynamically imported module|Importing a module script failed/.test(error)),
        `page errors: ${errors.join('; ')}`,
      );
    },
  },
];
