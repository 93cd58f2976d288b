// Style rules a user would feel when broken: emoji drawn from the colour emoji font that the
// machine's packages bring (else empty boxes), and layers stacked so nothing covers a close button.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

// The tests run from the client's folder.
const read = (path: string) => readFileSync(resolve(path), 'utf8');
const tokens = read('src/ui/styles/tokens.css');

/** The stacking level the first rule for the selector gives. */
function stackingLevel(css: string, selector: string): number {
  const start = css.indexOf(`${selector} {`);
  const rule = css.slice(start, css.indexOf('}', start));
  return Number(/z-index:\s*(\d+)/.exec(rule)?.[1]);
}

const EMOJI_FONT = "'Noto Color Emoji'";

describe('font stacks', () => {
  it.each(['--font-sans', '--font-display', '--font-mono'])(
    '%s falls back on the colour emoji font',
    (name) => {
      const stack = new RegExp(`${name}:\\s*([^;]+);`).exec(tokens)?.[1] ?? '';
      expect(stack.split(',').map((family) => family.trim())).toContain(EMOJI_FONT);
    },
  );

  it('the machine set-up installs that font', () => {
    const packages = readFileSync(resolve('../scripts/packages.txt'), 'utf8');
    expect(packages.split('\n')).toContain('fonts-noto-color-emoji');
  });
});

describe('stacking', () => {
  it('the photo viewer lies above the first-call card, so a first call never covers its Close button', () => {
    const viewer = stackingLevel(read('src/job/page/jobPage.css'), '.photo-viewer');
    const firstCall = stackingLevel(read('src/ui/styles/families/job-board.css'), '.first-call');
    expect(viewer).toBe(50);
    expect(firstCall).toBe(40);
  });
});
