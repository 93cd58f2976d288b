import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { watchActionFocus } from '../ui/actionFocus';
import { screenTitle, useScreenFocus } from './screenFocus';

describe('screenTitle', () => {
  it.each([
    ['Open jobs', 'Open jobs · Quorvel'],
    ['  N123AB ·\n  KAPA ', 'N123AB · KAPA · Quorvel'],
    ['Quorvel', 'Quorvel'],
    ['', 'Quorvel'],
    [null, 'Quorvel'],
  ])('%j gives %j', (heading, title) => {
    expect(screenTitle(heading)).toBe(title);
  });
});

type Shown = 'board' | 'job' | 'loading' | 'loadingBack' | 'headless' | 'modal' | 'signin';

function Screen({ shown }: { shown: Shown }) {
  switch (shown) {
    case 'board':
      return (
        <main>
          <h1>Open jobs</h1>
          <button type="button">Open N1</button>
        </main>
      );
    case 'job':
      return (
        <main>
          <button type="button">Back</button>
          <h1>N1 · KAPA</h1>
        </main>
      );
    case 'loading':
      return <main aria-busy="true" />;
    case 'loadingBack':
      return (
        <main aria-busy="true">
          <button type="button">Back</button>
        </main>
      );
    case 'headless':
      return <main aria-label="Nothing here">No heading</main>;
    case 'signin':
      return (
        <main>
          <h1>Quorvel</h1>
          <label>
            Email
            <input autoFocus data-screen-start />
          </label>
        </main>
      );
    case 'modal':
      return (
        <main>
          <h1>Open jobs</h1>
          <div role="dialog" aria-modal="true">
            <button type="button">Close</button>
          </div>
        </main>
      );
  }
}

function Frame({ start }: { start: Shown }) {
  const [shown, setShown] = useState<Shown>(start);
  useScreenFocus(shown === 'loading' || shown === 'loadingBack' ? 'job' : shown);
  return (
    <>
      <nav>
        {(['board', 'job', 'loading', 'loadingBack', 'headless', 'modal', 'signin'] as const).map((to) => (
          <button key={to} type="button" onClick={() => setShown(to)}>
            {`Go ${to}`}
          </button>
        ))}
      </nav>
      <Screen shown={shown} />
    </>
  );
}

const go = (to: Shown) => {
  const button = screen.getByRole('button', { name: `Go ${to}` });
  button.focus();
  fireEvent.click(button);
  return button;
};
const settle = () => act(() => new Promise((done) => setTimeout(done, 0)));

describe('useScreenFocus', () => {
  afterEach(() => {
    document.title = '';
  });

  it('titles the first screen without taking the focus, then moves the focus to each new heading', async () => {
    render(<Frame start="board" />);
    expect(document.title).toBe('Open jobs · Quorvel');
    expect(document.activeElement).toBe(document.body);
    go('job');
    const heading = screen.getByRole('heading', { name: 'N1 · KAPA' });
    expect(document.activeElement).toBe(heading);
    expect(heading).toHaveAttribute('tabindex', '-1');
    expect(document.title).toBe('N1 · KAPA · Quorvel');
    go('board');
    expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'Open jobs' }));
  });

  it('leaves the focus on the field a screen starts with (the sign-in page after a sign-out), still in the Tab order', () => {
    render(<Frame start="board" />);
    go('signin');
    const email = screen.getByRole('textbox', { name: 'Email' });
    expect(email).toHaveFocus();
    expect(email).not.toHaveAttribute('tabindex');
  });

  it('waits for a screen still loading to show its heading', async () => {
    render(<Frame start="board" />);
    const button = go('loading');
    expect(document.activeElement).toBe(button);
    expect(document.title).toBe('Quorvel');
    // The screen's code arrives: same screen, now with its heading.
    act(() => void fireEvent.click(screen.getByRole('button', { name: 'Go job' })));
    await settle();
    expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'N1 · KAPA' }));
  });

  it('gives the new screen its start when an action opened it, not the first control the action left behind', async () => {
    render(<Frame start="board" />);
    screen.getByRole('button', { name: 'Open N1' }).focus();
    const watch = watchActionFocus();
    // The action opens the job: its control goes, and the screen shows its Back before its heading.
    fireEvent.click(screen.getByRole('button', { name: 'Go loadingBack' }));
    await settle();
    watch.settle(false);
    fireEvent.click(screen.getByRole('button', { name: 'Go job' }));
    await settle();
    expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'N1 · KAPA' }));
    watch.stop();
  });

  it('follows a heading drawn anew while the screen settles, but only with the focus left on it', async () => {
    render(<Frame start="board" />);
    go('job');
    const first = screen.getByRole('heading', { name: 'N1 · KAPA' });
    expect(document.activeElement).toBe(first);
    // The job's data arrives and its head is drawn again: the focus goes to the new heading.
    first.replaceWith(Object.assign(document.createElement('h1'), { textContent: 'N1 · KAPA, matched' }));
    await settle();
    const second = screen.getByRole('heading', { name: 'N1 · KAPA, matched' });
    expect(document.activeElement).toBe(second);
    expect(document.title).toBe('N1 · KAPA, matched · Quorvel');
    // Once the user has moved on, a redrawn heading leaves the focus where it is.
    const elsewhere = screen.getByRole('button', { name: 'Go modal' });
    elsewhere.focus();
    second.replaceWith(document.createElement('h1'));
    await settle();
    expect(document.activeElement).toBe(elsewhere);
  });

  it('takes the title from the line that names a screen headed otherwise', () => {
    render(
      <main>
        <p data-screen-name>Sign in</p>
        <h1>Quorvel</h1>
      </main>,
    );
    function Titled() {
      useScreenFocus('signin');
      return null;
    }
    render(<Titled />);
    expect(document.title).toBe('Sign in · Quorvel');
  });

  it('falls back to the main region when the screen has no heading', () => {
    render(<Frame start="board" />);
    go('headless');
    expect(document.activeElement).toBe(screen.getByRole('main'));
    expect(document.title).toBe('Quorvel');
  });

  it('leaves the focus to a modal box, and to a user who already moved it', async () => {
    render(<Frame start="job" />);
    go('modal');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Go modal' }));
    go('loading');
    // The user moves on before the screen is there: the screen does not pull the focus back.
    const elsewhere = screen.getByRole('button', { name: 'Go board' });
    elsewhere.focus();
    fireEvent.click(screen.getByRole('button', { name: 'Go job' }));
    await settle();
    expect(screen.getByRole('heading', { name: 'N1 · KAPA' })).toBeInTheDocument();
    expect(document.activeElement).toBe(elsewhere);
  });
});
