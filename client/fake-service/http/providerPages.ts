// The payment provider's own pages, as the stand-in serves them on its origin: the card hold of a
// new job, paying a finished job, saving a card, a mechanic's payout set-up and ID check. The
// system's browser opens one at the address the service handed out ("/provider/<token>"); its two
// buttons post the step back as completed or abandoned (state/providerSteps.ts), once, and the
// page then tells the user to go back to Quorvel, which shows the outcome when its window gets
// the focus back. Plain HTML with no script: these pages run outside the client.
import type { IncomingMessage, ServerResponse } from 'node:http';
import { moneyText } from '../state/jobDeals';
import { finishProviderStep, PROVIDER_PATH, PROVIDER_TEST_CARD, providerStep } from '../state/providerSteps';
import { chargeOf } from '../state/jobMoney';
import { walletSummary } from '../state/walletView';
import type { ProviderOutcome, ProviderStep, Store } from '../state/model';
import { HttpError } from '../wire/envelope';

interface PageWords {
  title: string;
  lead: string;
  complete: string;
  abandon: string;
  completed: string;
  abandoned: string;
}

const TEST_CARD_LINE = `Card: ${PROVIDER_TEST_CARD.brand.toUpperCase()} ending ${PROVIDER_TEST_CARD.last4}, the local test card. Nothing real is charged.`;
const BACK = 'You can close this tab and go back to Quorvel.';

function wordsOf(store: Store, step: ProviderStep): PageWords {
  const job = step.jobId ? store.state.jobs.find((j) => j.id === step.jobId) : undefined;
  const what = job ? `${job.tail} at ${job.airport}` : '';
  const charge = job ? (chargeOf(store, job)?.chargeCents ?? null) : null;
  const amount = charge === null ? 'the job' : moneyText(charge);
  switch (step.kind) {
    case 'card-hold': {
      const hold = job ? store.cardHolds.get(job.id) : undefined;
      return {
        title: 'Put a hold on your card',
        lead: `Quorvel holds ${hold?.amountCents != null ? moneyText(hold.amountCents) : 'a share of the job'} for ${what} while a mechanic is found. Nothing is charged until the work is done.`,
        complete: 'Place the hold',
        abandon: 'Cancel',
        completed: 'The hold is placed and the card is saved for this job.',
        abandoned: 'No hold was placed.',
      };
    }
    case 'pay':
      return {
        title: `Pay ${amount}`,
        lead: `Quorvel charges ${amount} for the work on ${what}.`,
        complete: `Pay ${amount}`,
        abandon: 'Cancel',
        completed: 'Paid. Your receipt is the invoice on the job.',
        abandoned: 'Nothing was charged.',
      };
    case 'add-card':
      return {
        title: 'Save a card',
        lead: 'Quorvel charges this card for each job you post, when the mechanic signs it off.',
        complete: 'Save the card',
        abandon: 'Cancel',
        completed: 'The card is saved.',
        abandoned: 'No card was saved.',
      };
    case 'payouts':
      return {
        title: 'Set up payouts',
        lead: 'Card payments for your jobs go to the bank account you give here.',
        complete: 'Finish payout setup',
        abandon: 'Leave it for now',
        completed: 'Payouts are set up.',
        abandoned: 'Payout setup is not finished.',
      };
    case 'dashboard':
      return {
        title: 'Your payouts',
        lead: dashboardLine(store, step),
        complete: '',
        abandon: '',
        completed: '',
        abandoned: '',
      };
    case 'identity':
      return {
        title: 'Check your government ID',
        lead: 'Your ID is checked once. Operators see that it was checked.',
        complete: 'Submit my ID',
        abandon: 'Leave it for now',
        completed: 'Your ID is checked.',
        abandoned: 'Your ID was not checked.',
      };
  }
}

function dashboardLine(store: Store, step: ProviderStep): string {
  const account = store.accountById(step.accountId);
  if (!account) return '';
  const wallet = walletSummary(store, account);
  return `Balance ${moneyText(wallet.balanceCents)}: ${moneyText(wallet.availableCents)} ready, ${moneyText(wallet.pendingCents)} still clearing. Paid to your bank so far: ${moneyText(wallet.paidOutCents)}.`;
}

const escape = (text: string) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

function page(title: string, body: string): string {
  return `<!doctype html>
<html lang="en">
  <head>
    <meta charset="utf-8">
    <meta name="viewport" content="width=device-width, initial-scale=1">
    <title>${escape(title)}</title>
    <style>
      body { font: 16px/1.5 system-ui, sans-serif; margin: 0; background: #f4f2ec; color: #1b2433; }
      main { max-width: 30rem; margin: 3rem auto; padding: 1.5rem; background: #fff; border-radius: 8px; }
      h1 { font-size: 1.4rem; margin-top: 0; }
      .card { color: #4a5260; }
      form { display: flex; gap: 0.75rem; margin-top: 1.5rem; }
      button { font: inherit; padding: 0.6rem 1.1rem; border-radius: 6px; border: 1px solid #1b2433; cursor: pointer; }
      button[value="complete"] { background: #1b2433; color: #fff; }
      button[value="abandon"] { background: #fff; color: #1b2433; }
    </style>
  </head>
  <body>
    <main>
${body}
    </main>
  </body>
</html>
`;
}

function stepPage(store: Store, token: string, step: ProviderStep): string {
  const words = wordsOf(store, step);
  if (step.kind === 'dashboard') return notePage(words.title, words.lead);
  const card = step.kind === 'card-hold' || step.kind === 'pay' || step.kind === 'add-card';
  return page(
    words.title,
    `      <h1>${escape(words.title)}</h1>
      <p>${escape(words.lead)}</p>
${card ? `      <p class="card">${escape(TEST_CARD_LINE)}</p>\n` : ''}      <form method="post" action="${PROVIDER_PATH}/${escape(token)}">
        <button type="submit" name="outcome" value="complete">${escape(words.complete)}</button>
        <button type="submit" name="outcome" value="abandon">${escape(words.abandon)}</button>
      </form>`,
  );
}

function notePage(title: string, note: string): string {
  return page(
    title,
    `      <h1>${escape(title)}</h1>\n      <p>${escape(note)}</p>\n      <p>${escape(BACK)}</p>`,
  );
}

function send(res: ServerResponse, status: number, html: string): void {
  res
    .writeHead(status, {
      'Content-Type': 'text/html; charset=utf-8',
      'Cache-Control': 'no-store',
      // The page's own form is all it needs; nothing may frame it.
      'Content-Security-Policy':
        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'",
      'Referrer-Policy': 'no-referrer',
    })
    .end(html);
}

async function formOutcome(req: IncomingMessage): Promise<ProviderOutcome | null> {
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > 1024) return null;
    chunks.push(chunk);
  }
  const outcome = new URLSearchParams(Buffer.concat(chunks).toString('utf8')).get('outcome');
  return outcome === 'complete' || outcome === 'abandon' ? outcome : null;
}

/** True when the request is for a provider page, which it then answers. */
export async function answerProviderPage(
  store: Store,
  method: string,
  path: string,
  req: IncomingMessage,
  res: ServerResponse,
): Promise<boolean> {
  const found = new RegExp(`^${PROVIDER_PATH}/([0-9a-f-]{36})$`).exec(path);
  if (!found && !path.startsWith(`${PROVIDER_PATH}/`)) return false;
  const token = found?.[1] ?? '';
  const step = found ? providerStep(store, token) : null;
  if (!step) {
    send(res, 404, notePage('Page not found', 'There is no such page.'));
    return true;
  }
  const words = wordsOf(store, step);
  if (method === 'GET') {
    if (step.status === 'OPEN') send(res, 200, stepPage(store, token, step));
    else send(res, 410, notePage(words.title, 'This page was already used.'));
    return true;
  }
  if (method !== 'POST') {
    res.writeHead(405, { Allow: 'GET, POST' }).end();
    return true;
  }
  const outcome = await formOutcome(req);
  if (outcome === null) {
    send(res, 400, notePage(words.title, 'Choose one of the two buttons.'));
    return true;
  }
  try {
    finishProviderStep(store, token, outcome);
  } catch (error) {
    if (!(error instanceof HttpError)) throw error;
    send(res, error.status, notePage(words.title, error.message));
    return true;
  }
  send(res, 200, notePage(words.title, outcome === 'complete' ? words.completed : words.abandoned));
  return true;
}
