import { describe, expect, it } from 'vitest';
import { OptimisticValue } from './optimisticValue';

/** A value whose saves are answered by hand, in any order. */
function harness() {
  const shown: string[] = [];
  const value = new OptimisticValue('a', (v) => shown.push(v));
  const save = (next: string) => {
    let succeed: (answer: string) => void = () => undefined;
    let fail: (error: unknown) => void = () => undefined;
    const sent = new Promise<string>((resolve, reject) => {
      succeed = resolve;
      fail = reject;
    });
    return { outcome: value.save(next, () => sent), succeed, fail };
  };
  return { shown, save };
}

describe('an optimistic value', () => {
  it('shows the change at once and keeps the answer', async () => {
    const { shown, save } = harness();
    const b = save('b');
    expect(shown).toEqual(['b']);
    b.succeed('b');
    expect(await b.outcome).toEqual({ kind: 'saved' });
    expect(shown.at(-1)).toBe('b');
  });

  it('puts the confirmed value back when the latest change fails', async () => {
    const { shown, save } = harness();
    const b = save('b');
    b.fail(new Error('down'));
    expect((await b.outcome).kind).toBe('failed');
    expect(shown.at(-1)).toBe('a');
  });

  it('never rolls a later success back when an earlier change fails after it', async () => {
    const { shown, save } = harness();
    const b = save('b');
    const c = save('c');
    c.succeed('c');
    expect(await c.outcome).toEqual({ kind: 'saved' });
    b.fail(new Error('down'));
    expect(await b.outcome).toEqual({ kind: 'superseded' });
    expect(shown.at(-1)).toBe('c');
  });

  it('lets the later change decide when an earlier one fails first', async () => {
    const { shown, save } = harness();
    const b = save('b');
    const c = save('c');
    b.fail(new Error('down'));
    expect(await b.outcome).toEqual({ kind: 'superseded' });
    expect(shown.at(-1)).toBe('c');
    c.fail(new Error('down'));
    expect((await c.outcome).kind).toBe('failed');
    expect(shown.at(-1)).toBe('a');
  });

  it('never lets an earlier answer arriving late replace a later one', async () => {
    const { shown, save } = harness();
    const b = save('b');
    const c = save('c');
    c.succeed('c');
    await c.outcome;
    b.succeed('b');
    expect(await b.outcome).toEqual({ kind: 'superseded' });
    expect(shown.at(-1)).toBe('c');
  });

  it("shows the service's state when the latest change fails and an earlier one then lands", async () => {
    const { shown, save } = harness();
    const b = save('b');
    const c = save('c');
    c.fail(new Error('down'));
    expect((await c.outcome).kind).toBe('failed');
    b.succeed('b');
    await b.outcome;
    expect(shown.at(-1)).toBe('b');
  });
});
