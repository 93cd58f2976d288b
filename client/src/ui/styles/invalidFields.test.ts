// A refused field shows it on every form: the controls' sheet draws the boundary of any input,
// text area or list marked aria-invalid in the urgent colour.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const controls = readFileSync(resolve('src/ui/styles/controls.css'), 'utf8');

describe('refused fields', () => {
  it.each(['input', 'textarea', 'select'])('a refused %s has the urgent boundary', (control) => {
    const rule =
      new RegExp(`${control}\\[aria-invalid='true'\\][^{]*\\{([^}]*)\\}`).exec(controls)?.[1] ?? '';
    expect(rule).toMatch(/border-color:\s*var\(--urgent\)/);
  });
});
