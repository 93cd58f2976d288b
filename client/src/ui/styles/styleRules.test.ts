// Style rules a user would feel when broken: emoji drawn from the colour emoji font that the
// machine's packages bring (else empty boxes), and layers stacked so nothing covers a close button.
import { readdirSync, readFileSync } from 'node:fs';
import { basename, join, relative, resolve } from 'node:path';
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

/** Families that resolve to whatever face the system has, which may draw emoji black. */
const SYSTEM_OR_GENERIC = /^(ui-[a-z-]+|system-ui|-apple-system|sans-serif|serif|monospace)$/;

describe('font stacks', () => {
  // A system or generic family resolves to an installed face, and that face (DejaVu Sans, say) has
  // its own black outline of many emoji: a family listed after it is never reached for them. The
  // emoji font also has digits and "#", so the text faces come before it.
  it.each(['--font-sans', '--font-display', '--font-mono'])(
    '%s names the colour emoji font after its text faces and before every system or generic family',
    (name) => {
      const stack = new RegExp(`${name}:\\s*([^;]+);`).exec(tokens)?.[1] ?? '';
      const families = stack.split(',').map((family) => family.trim());
      const emoji = families.indexOf(EMOJI_FONT);
      expect(emoji).toBeGreaterThan(0);
      expect(families.slice(0, emoji).filter((family) => SYSTEM_OR_GENERIC.test(family))).toEqual([]);
      expect(families.slice(emoji + 1).every((family) => SYSTEM_OR_GENERIC.test(family))).toBe(true);
      expect(families.at(-1)).toMatch(/^(sans-serif|serif|monospace)$/);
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
    const firstCall = stackingLevel(read('src/work/jobBoard.css'), '.first-call');
    expect(viewer).toBe(50);
    expect(firstCall).toBe(40);
  });
});

describe('where the sheets are imported', () => {
  // The shared sheet is the first page's CSS; a screen's family comes with the screen's chunk.
  const importers = (pattern: RegExp) =>
    readdirSync(resolve('src'), { recursive: true, encoding: 'utf8' })
      .filter((file) => /\.tsx?$/.test(file) && !/\.test\.tsx?$/.test(file))
      .filter((file) => pattern.test(read(join('src', file))));

  it('only the entry imports the shared sheet', () => {
    expect(importers(/import '[^']*styles\/[^']*\.css'/)).toEqual(['main.tsx']);
  });

  it('index.css imports every shared file, and some screen imports every room’s family', () => {
    const css = readdirSync(resolve('src'), { recursive: true, encoding: 'utf8' }).filter((file) =>
      file.endsWith('.css'),
    );
    const shared = css.filter((file) => file.startsWith(join('ui', 'styles')));
    const index = read('src/ui/styles/index.css');
    for (const file of shared.filter((f) => !f.endsWith('index.css')))
      expect(index, file).toContain(`'./${relative(join('ui', 'styles'), file)}'`);
    for (const file of css.filter((f) => !shared.includes(f)))
      expect(
        importers(new RegExp(`import '[^']*/${basename(file).replace('.', '\\.')}'`)).length,
        file,
      ).toBeGreaterThan(0);
  });
});
