// Browser flows of where the first-call card sits: over a page with a form it never covers one of
// the form's fields, at any of the widths a screen is judged at, wherever the page is scrolled to.
import { check, clientPage, MECHANIC, signInThroughPage, type Flow } from '../flow';
import { LOOK_WIDTHS, look } from '../look';

export const ALERT_CARD_FLOWS: Flow[] = [
  {
    name: 'the first-call card never covers a field of the profile form, at every width',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await page.getByRole('heading', { name: 'Open jobs' }).waitFor();
      ctx.service.offerFirstCall({ mechanic: MECHANIC, job: { tail: 'N640FC' }, seconds: 600 });
      const card = page.getByRole('alertdialog', { name: 'A job offered to you first' });
      await card.waitFor();
      await page
        .getByRole('navigation', { name: 'Sections' })
        .getByRole('button', { name: 'Account' })
        .click();
      await page.getByRole('button', { name: /^Profile/ }).click();
      await page.getByRole('heading', { name: 'Profile', level: 1 }).waitFor();
      await page.getByRole('button', { name: 'Edit', exact: true }).click();
      await page.locator('main input[type="text"]').first().waitFor();
      for (const width of LOOK_WIDTHS) {
        // A short window, so that the form scrolls under where a floating card would be.
        await page.setViewportSize({ width, height: 560 });
        // The page scrolled through in small steps, as a user reading down the form would.
        const covered = await page.evaluate(() => {
          const found = new Set<string>();
          const card = document.querySelector('.first-call')!;
          const fields = [
            ...document.querySelectorAll<HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement>(
              'main input, main select, main textarea',
            ),
          ];
          const end = document.documentElement.scrollHeight - innerHeight;
          for (let y = 0; y <= end + 20; y += 20) {
            window.scrollTo(0, Math.min(y, end));
            const b = card.getBoundingClientRect();
            for (const field of fields) {
              const a = field.getBoundingClientRect();
              const apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
              if (!apart && a.width > 0)
                found.add(
                  field.labels?.[0]?.textContent ?? field.getAttribute('aria-label') ?? field.tagName,
                );
            }
          }
          return [...found];
        });
        check(covered.length === 0, `${width} px: the card covers ${covered.join(', ')}`);
      }
      await page.evaluate(() => window.scrollTo(0, 0));
      await look(page, 'first-call-over-profile');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
