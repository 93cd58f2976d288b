// Browser flows of the style sheet's independence from load order: the desk and the account's
// ledgers come in lazy chunks that share the desk's family, and whichever arrives last must not
// decide how the other looks. Each flow opens the desk's audit trail and the earnings ledger in one
// page, in one order or the other (signing out and in between, so both chunks stay loaded), and
// reads the computed styles that once depended on it at every width in both themes.
import type { Page } from 'playwright-core';
import { ADMIN, check, clientPage, MECHANIC, signInThroughPage, type Flow, type FlowContext } from '../flow';
import { LOOK_THEMES, LOOK_WIDTHS, look, setTheme } from '../look';

type Reading = Record<string, string>;

/** Reads `read` at every width in both themes, keyed "theme width". */
async function everyWay(page: Page, read: () => Promise<string>): Promise<Reading> {
  const out: Reading = {};
  for (const theme of LOOK_THEMES) {
    await setTheme(page, theme);
    for (const width of LOOK_WIDTHS) {
      await page.setViewportSize({ width, height: 800 });
      out[`${theme} ${width}`] = await read();
    }
  }
  return out;
}

/** The audit trail's rows and their target links: how their text is aligned, and where the link starts. */
async function auditAlignment(page: Page): Promise<Reading> {
  await page.locator('.desk-nav').first().getByRole('button', { name: 'Audit trail' }).click();
  await page.getByRole('heading', { name: 'Audit trail' }).waitFor();
  await page.locator('.audit-row').first().waitFor();
  return everyWay(page, () =>
    page.evaluate(() => {
      const row = document.querySelector('.audit-row')!;
      const link = row.querySelector('button.link')!;
      // No function declared in here: the runner's names helper does not reach the page.
      // The line that holds the link starts where the row starts, not shrunk and centred in it.
      const line = link.parentElement!.getBoundingClientRect().left - row.getBoundingClientRect().left;
      const inset = Math.round(line);
      return `row ${getComputedStyle(row).textAlign}, link ${getComputedStyle(link).textAlign}, line ${inset} px in`;
    }),
  );
}

/** The earnings ledger's figures: how many columns they take. */
async function ledgerColumns(page: Page): Promise<Reading> {
  await page.getByRole('navigation', { name: 'Sections' }).getByRole('button', { name: 'Account' }).click();
  await page.getByRole('button', { name: /^Earnings/ }).click();
  await page.getByRole('button', { name: 'Every job, and a CSV for your records' }).click();
  await page.getByRole('heading', { name: 'Your earnings', level: 1 }).waitFor();
  await page.locator('.ledger-stats').waitFor();
  return everyWay(page, () =>
    page.evaluate(() =>
      String(
        getComputedStyle(document.querySelector('.ledger-stats')!).gridTemplateColumns.split(' ').length,
      ),
    ),
  );
}

async function signOut(page: Page): Promise<void> {
  await page.getByRole('navigation', { name: 'Sections' }).getByRole('button', { name: 'Account' }).click();
  await page.getByRole('button', { name: 'Log out' }).click();
  await page.getByLabel('Email').waitFor();
}

/** Both readings, with the desk opened first or the ledger first. */
async function readInOrder(ctx: FlowContext, deskFirst: boolean) {
  const { page, errors } = await clientPage(ctx);
  const openDesk = async () => {
    await signInThroughPage(page, ADMIN);
    await page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
    return auditAlignment(page);
  };
  const openLedger = async () => {
    await signInThroughPage(page, MECHANIC);
    await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
    return ledgerColumns(page);
  };
  let audit: Reading;
  let ledger: Reading;
  if (deskFirst) {
    audit = await openDesk();
    await signOut(page);
    ledger = await openLedger();
    await look(page, 'load-order-ledger-after-desk');
  } else {
    ledger = await openLedger();
    await signOut(page);
    audit = await openDesk();
    await look(page, 'load-order-audit-after-ledger');
  }
  check(errors.length === 0, `page errors: ${errors.join('; ')}`);
  // The context keeps the session; the next page starts signed out.
  await signOut(page);
  await page.close();
  return { audit, ledger };
}

const differences = (a: Reading, b: Reading) =>
  Object.keys(a).flatMap((key) => (a[key] === b[key] ? [] : [`${key}: ${a[key]} / ${b[key]}`]));

export const LOAD_ORDER_FLOWS: Flow[] = [
  {
    name: 'the audit trail and the earnings ledger look the same whichever opened first',
    async run(ctx) {
      const deskFirst = await readInOrder(ctx, true);
      const ledgerFirst = await readInOrder(ctx, false);
      const audit = differences(deskFirst.audit, ledgerFirst.audit);
      const ledger = differences(deskFirst.ledger, ledgerFirst.ledger);
      check(audit.length === 0, `the audit trail differs (desk first / ledger first): ${audit.join('; ')}`);
      check(ledger.length === 0, `the ledger differs (desk first / ledger first): ${ledger.join('; ')}`);
      for (const [key, value] of Object.entries(deskFirst.audit))
        check(value === 'row left, link left, line 0 px in', `audit trail at ${key}: ${value}`);
      for (const [key, value] of Object.entries(deskFirst.ledger)) {
        const want = key.endsWith(' 390') ? '1' : '3';
        check(value === want, `ledger figures at ${key}: ${value} columns, wanted ${want}`);
      }
    },
  },
];
