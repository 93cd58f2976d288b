import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ErrorBoundary } from './ErrorBoundary';

// A screen that renders what the service sent: an object where text belongs breaks it.
function JobTitle({ answer }: { answer: { issue: unknown } }) {
  return <h1>{answer.issue as string}</h1>;
}

describe('ErrorBoundary', () => {
  afterEach(() => vi.restoreAllMocks());

  it('shows a readable error in place of a screen that throws, logs it, and retries afresh', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const answer: { issue: unknown } = { issue: { text: 'Mag drop' } };
    render(
      <>
        <p>Tabs stay</p>
        <ErrorBoundary>
          <JobTitle answer={answer} />
        </ErrorBoundary>
      </>,
    );
    expect(screen.getByRole('alert')).toHaveTextContent('This screen could not be shown.');
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    );
    expect(screen.getByText('Tabs stay')).toBeInTheDocument();
    expect(logged).toHaveBeenCalledWith(
      'Quorvel: a screen failed to render',
      expect.any(Error),
      expect.any(String),
    );

    // The alert says what failed; the buttons are beside it, not read out in it.
    expect(within(screen.getByRole('alert')).queryAllByRole('button')).toEqual([]);

    answer.issue = 'Mag drop';
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByRole('heading', { name: 'Mag drop' })).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('goes back with the way back it was given', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const onBack = vi.fn();
    render(
      <ErrorBoundary onBack={onBack}>
        <JobTitle answer={{ issue: {} }} />
      </ErrorBoundary>,
    );
    await userEvent.click(screen.getByRole('button', { name: 'Back' }));
    expect(onBack).toHaveBeenCalledOnce();
  });

  it('after "Try again" on the whole app puts the focus on the heading of what came back', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const answer: { issue: unknown } = { issue: { words: 2 } };
    render(
      <ErrorBoundary scope="app">
        <main>
          <JobTitle answer={answer} />
        </main>
      </ErrorBoundary>,
    );
    answer.issue = 'Open jobs';
    await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(screen.getByRole('heading', { name: 'Open jobs' })).toHaveFocus();
  });

  it('offers to start over when the whole app failed', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(
      <ErrorBoundary scope="app">
        <JobTitle answer={{ issue: { words: 2 } }} />
      </ErrorBoundary>,
    );
    expect(screen.getByRole('alert')).toHaveTextContent('Quorvel could not be shown.');
    expect(screen.getByRole('button', { name: 'Start over' })).toBeInTheDocument();
  });

  it('shows its children while they render', () => {
    render(
      <ErrorBoundary>
        <JobTitle answer={{ issue: 'Flat tyre' }} />
      </ErrorBoundary>,
    );
    expect(screen.getByRole('heading', { name: 'Flat tyre' })).toBeInTheDocument();
  });
});
