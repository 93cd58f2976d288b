import { useEffect } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, hydrateRoot } from 'react-dom/client';
import { describe, expect, it } from 'vitest';

// The two tests run in order: the first leaves its roots mounted, as the boot does, and the second
// finds them unmounted by the test set-up.
describe('roots that code under test makes itself', () => {
  const unmounted: string[] = [];
  function Client({ name }: { name: string }) {
    useEffect(() => () => void unmounted.push(name), [name]);
    return <p>{name}</p>;
  }

  it('are left mounted by a test', () => {
    const made = document.createElement('div');
    document.body.append(made);
    flushSync(() => createRoot(made).render(<Client name="made" />));
    const drawn = document.createElement('div');
    drawn.innerHTML = '<p>drawn</p>';
    document.body.append(drawn);
    flushSync(() => hydrateRoot(drawn, <Client name="drawn" />));
    expect(unmounted).toEqual([]);
  });

  it('are unmounted before the next test starts', () => {
    expect(unmounted.sort()).toEqual(['drawn', 'made']);
  });
});
