// Browser flows of where words may break: the desk's roster at the widest width is a table, and
// the codes in its cells (home bases, certificate numbers) keep each word whole on its line while
// user and service texts still wrap inside their boxes (the styles group's long-word flow).
import { ADMIN, check, clientPage, signInThroughPage, type Flow } from '../flow';
import { LOOK_THEMES, look, setTheme } from '../look';

export const WORD_BREAK_FLOWS: Flow[] = [
  {
    name: "the roster's home bases and certificate numbers never break inside a word at 1280 px",
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.setViewportSize({ width: 1280, height: 900 });
      await signInThroughPage(page, ADMIN);
      await page.getByRole('heading', { name: 'Dispatch desk' }).waitFor();
      const roster = page.locator('table.roster');
      await roster.locator('tbody tr').first().waitFor();
      for (const theme of LOOK_THEMES) {
        await setTheme(page, theme);
        // Each word of a cell on one line: a range over the word gives one box.
        const split = await roster.evaluate((table) => {
          const broken: string[] = [];
          for (const cell of table.querySelectorAll<HTMLElement>(
            'td[data-label="Home base"], td[data-label="Cert #"]',
          )) {
            const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
              const text = node.textContent ?? '';
              for (const match of text.matchAll(/\S+/g)) {
                const range = document.createRange();
                range.setStart(node, match.index);
                range.setEnd(node, match.index + match[0].length);
                const lines = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
                if (lines.size > 1) broken.push(`${cell.dataset.label}: ${match[0]}`);
              }
            }
          }
          return broken;
        });
        check(split.length === 0, `${theme}: words broken across lines: ${split.join('; ')}`);
      }
      await look(page, 'word-breaks-roster');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
