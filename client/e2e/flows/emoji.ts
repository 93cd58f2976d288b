// Browser flows of emoji in the client's own type: an emoji in a name or a job's text draws from
// the colour emoji font in every font stack of the style sheet, not as a black outline from a
// system face that the stack reached first. Read from the pixels the page drew.
import type { Page } from 'playwright-core';
import { check, clientPage, screenshot, type Flow } from '../flow';

const STACKS = ['--font-sans', '--font-display', '--font-mono'] as const;

/** Shows 😀 in each stack's font, big, after the page's fonts are ready. */
async function showEmoji(page: Page): Promise<void> {
  await page.evaluate((stacks) => {
    const row = document.createElement('div');
    row.id = 'emoji-check';
    row.style.cssText =
      'position:fixed;top:0;left:0;display:flex;gap:16px;padding:16px;background:#fff;z-index:99';
    for (const stack of stacks) {
      const cell = document.createElement('span');
      cell.dataset.stack = stack;
      cell.style.cssText = `font-family:var(${stack});font-size:64px;line-height:1;color:#000`;
      cell.textContent = '😀';
      row.append(cell);
    }
    document.body.append(row);
  }, STACKS);
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
}

/** How many pixels of the element's picture are coloured: neither black, white nor a grey. */
async function colouredPixels(page: Page, stack: string): Promise<number> {
  const shot = await page.locator(`#emoji-check [data-stack="${stack}"]`).screenshot();
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const drawing = canvas.getContext('2d')!;
    drawing.drawImage(image, 0, 0);
    const { data } = drawing.getImageData(0, 0, image.width, image.height);
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      const channels = [data[i], data[i + 1], data[i + 2]];
      if (Math.max(...channels) - Math.min(...channels) > 64) coloured++;
    }
    return coloured;
  }, shot.toString('base64'));
}

export const EMOJI_FLOWS: Flow[] = [
  {
    name: '😀 draws in colour in the sans, display and mono stacks',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await page.getByLabel('Email').waitFor();
      await showEmoji(page);
      await screenshot(page, 'emoji-in-colour.png');
      const black = [];
      for (const stack of STACKS) if ((await colouredPixels(page, stack)) < 100) black.push(stack);
      check(black.length === 0, `😀 draws without colour in ${black.join(', ')}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
    },
  },
];
