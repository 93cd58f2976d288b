// What the system's browser does with one of the payment provider's pages in the service's tests.
import { expect } from 'vitest';

/** What the system's browser does with one of the provider's pages: opens it and finishes it. */
export async function finishProviderPage(url: string): Promise<void> {
  const html = await (await fetch(url)).text();
  const action = /<form method="post" action="([^"]+)">/.exec(html)?.[1];
  const left = await fetch(new URL(action!, url), {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: 'outcome=complete',
  });
  expect(left.status).toBe(200);
}
