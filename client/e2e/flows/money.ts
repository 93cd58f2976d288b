// Browser flows of the money pages against the fake service: a mechanic reads the wallet and
// earnings, the level page and its ladder, then the earnings ledger and saves its CSV; an
// operator adds a card on the provider's page, moves the default card, reads the spend and saves
// the spend ledger's CSV, whose seeded file name tries to climb out of the folder. Screenshots of
// each page are left in client/test-results.
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { callService, signInToService } from '../../fake-service/testing/testCalls';
import {
  check,
  clientPage,
  MECHANIC,
  OPERATOR,
  signInThroughPage,
  type Flow,
  type FlowContext,
} from '../flow';
import { look } from '../look';
import { finishProviderPage } from './jobMoney';

async function openAccountPage(page: Page, row: string): Promise<void> {
  await page.getByRole('button', { name: 'Account', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
  await page.getByRole('button', { name: new RegExp(`^${row}`) }).click();
  await page.getByRole('heading', { name: row, level: 1 }).waitFor();
}

/** The CSV the service makes for the account, as the page would receive it. */
async function serviceCsv(
  ctx: FlowContext,
  email: string,
  path: string,
): Promise<{ filename: string; csv: string }> {
  const token = await signInToService(ctx.service, email);
  const answer = await callService(ctx.service, 'GET', `/api/v1${path}`, { token });
  return answer.body.data;
}

/** Presses the CSV button; gives the downloaded file's name and bytes and the page's line. */
async function saveCsv(page: Page): Promise<{ name: string; text: string; line: string }> {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save the CSV for your accountant' }).click(),
  ]);
  const path = await download.path();
  const line = page.locator('.csv-result');
  await line.filter({ hasText: /^Saved as / }).waitFor();
  return {
    name: download.suggestedFilename(),
    text: await readFile(path, 'utf8'),
    line: (await line.textContent()) ?? '',
  };
}

export const MONEY_FLOWS: Flow[] = [
  {
    name: 'a mechanic reads the wallet, the level and its ladder, then saves the earnings ledger as a CSV',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await openAccountPage(page, 'Earnings');
      await page.getByText('Total balance').waitFor();
      await page.getByRole('heading', { name: 'From your jobs' }).waitFor();
      check(
        (await page.getByRole('heading', { name: 'Before you can be paid' }).count()) === 0,
        'a to-do showed',
      );
      await page.getByRole('button', { name: '12M' }).click();
      await page.getByRole('img', { name: /^Earnings by month: / }).waitFor();
      await look(page, 'money-earnings');
      const bars = page.locator('.wallet-bar');
      await bars.last().click();
      check((await bars.last().getAttribute('aria-pressed')) === 'true', 'the last bar was not picked');
      await look(page, 'money-earnings-picked');

      await page.getByRole('button', { name: 'Back to Settings', exact: true }).click();
      await page.getByRole('button', { name: /^Level and rating/ }).click();
      await page.getByRole('heading', { name: 'The ladder' }).waitFor();
      await page.getByText('Proven', { exact: true }).first().waitFor();
      const bar = page.getByRole('progressbar', { name: 'Jobs towards Top Rated' });
      check((await bar.getAttribute('value')) === '14', `the bar is at ${await bar.getAttribute('value')}`);
      await look(page, 'money-level');

      await page.getByRole('button', { name: 'Back to Settings', exact: true }).click();
      await page.getByRole('button', { name: /^Earnings/ }).click();
      await page.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
      await page.getByRole('heading', { name: 'Your earnings', level: 1 }).waitFor();
      await page.getByRole('table').waitFor();
      await look(page, 'money-earnings-ledger');
      const saved = await saveCsv(page);
      const expected = await serviceCsv(ctx, MECHANIC, '/me/earnings/csv');
      check(saved.name === expected.filename, `saved as ${saved.name}`);
      check(saved.text === expected.csv, "the saved file differs from the service's CSV");
      check(
        saved.line === `Saved as ${expected.filename}, in your Downloads.`,
        `the line reads ${saved.line}`,
      );
      await look(page, 'money-earnings-ledger-saved');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'an operator adds a card, moves the default card, reads the spend and saves its ledger under a plain name',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
      await openAccountPage(page, 'Payment methods');
      const mastercard = page.getByRole('button', { name: /Mastercard 5454/ });
      await mastercard.waitFor();
      await page.getByText('This card has expired').waitFor();
      await look(page, 'money-cards');
      // A card added on the provider's page (the stand-in's own, in the window the client opened)
      // shows once the window has the focus back.
      const providerPage = page.waitForEvent('popup');
      await page.getByRole('button', { name: 'Add payment method' }).click();
      const opened = await providerPage;
      check(new URL(opened.url()).origin === ctx.service.origin, `the card page opened at ${opened.url()}`);
      await finishProviderPage(Promise.resolve(opened), 'Save the card', 'The card is saved.');
      await page.evaluate(() => window.dispatchEvent(new Event('focus')));
      await page
        .getByRole('button', { name: /Visa 4242/ })
        .nth(1)
        .waitFor();
      await mastercard.click();
      await page.waitForFunction(() =>
        [...document.querySelectorAll('.card-pick')].some(
          (b) => b.textContent?.includes('5454') && b.getAttribute('aria-pressed') === 'true',
        ),
      );

      await page.getByRole('button', { name: 'Back to Settings', exact: true }).click();
      await page.getByRole('button', { name: /^Maintenance spend/ }).click();
      await page.getByRole('heading', { name: 'Spend' }).waitFor();
      await look(page, 'money-spend');
      await page.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
      await page.getByRole('heading', { name: 'Maintenance spend', level: 1 }).waitFor();
      await page.getByRole('table').waitFor();
      await look(page, 'money-spend-ledger');
      const expected = await serviceCsv(ctx, OPERATOR, '/me/spend/csv');
      check(expected.filename.startsWith('../../.'), `the seeded name is ${expected.filename}`);
      const saved = await saveCsv(page);
      const plain = expected.filename.replace(/^[./]+/, '');
      check(saved.name === plain, `saved as ${saved.name}`);
      check(saved.text === expected.csv, "the saved file differs from the service's CSV");
      check(saved.line === `Saved as ${plain}, in your Downloads.`, `the line reads ${saved.line}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
