import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { dataResponse, errorResponse, fakeFetch, type FakeAnswer } from '../../test/fakeFetch';
import { clientFixture, jobListItemFixture as row } from '../../test/fixtures';
import { YourJobs } from './YourJobs';

function setup(answer: () => FakeAnswer, cached?: unknown) {
  const { fetch, calls } = fakeFetch(() => answer());
  const fixture = clientFixture(fetch);
  if (cached !== undefined) fixture.cache.write('mine', cached);
  const props = { onOpen: vi.fn(), onPost: vi.fn() };
  // The frame's ear: the token store tells it when the session ends.
  const onSignedOut = vi.fn();
  fixture.tokens.subscribe(onSignedOut);
  render(<YourJobs api={fixture.api} {...props} />);
  return { ...props, onSignedOut, calls };
}

describe('YourJobs', () => {
  it('splits the jobs into active and finished columns, and posts from the big button', async () => {
    const { onPost, onOpen } = setup(() =>
      dataResponse([
        row(),
        row({ id: 'job-2', tail: 'N2', status: 'CANCELLED', finishedAt: '2026-12-15T17:00:00.000Z' }),
      ]),
    );
    const active = await screen.findByRole('heading', { name: 'Active 1' });
    expect(active.closest('section')).toHaveClass('home-main');
    expect(screen.getByRole('heading', { name: 'Finished 1' }).closest('aside')).toHaveClass('home-side');
    expect(active.closest('.home-cols')).toHaveClass('operator');
    const user = userEvent.setup({ delay: null });
    await user.click(screen.getByRole('button', { name: 'Post an AOG' }));
    expect(onPost).toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'N2' }));
    expect(onOpen).toHaveBeenCalledWith('job-2');
  });

  it('has no column wrapper class with only active jobs', async () => {
    setup(() => dataResponse([row()]));
    const active = await screen.findByRole('heading', { name: 'Active 1' });
    expect(document.querySelector('.home-cols')).toBeNull();
    expect(screen.queryByRole('heading', { name: /Finished/ })).toBeNull();
    expect(active).toBeInTheDocument();
  });

  it('invites the first post when there are no jobs', async () => {
    setup(() => dataResponse([]));
    expect(await screen.findByText('No jobs yet')).toBeInTheDocument();
  });

  it.each([
    ['offline', () => 'offline' as const, 'No connection. You are seeing what this device already knows.'],
    [
      'an error',
      () => errorResponse(400, 'invalid_request', 'Lists are resting.'),
      'Your jobs are not updating. Lists are resting.',
    ],
  ])('keeps the cached jobs with the line for %s', async (_, answer, line) => {
    setup(answer, [row()]);
    expect(await screen.findByText(line)).toHaveAttribute('role', 'status');
    expect(screen.getByText('N512QV')).toBeInTheDocument();
    expect(screen.getByText(/^Showing your jobs as of/)).toBeInTheDocument();
  });

  it('says it is checking with nothing cached', async () => {
    setup(() => 'offline');
    expect(await screen.findByText('Nothing saved on this device yet. Checking…')).toBeInTheDocument();
  });

  it('signs out on a 401, and reloads on focus and online without polling', async () => {
    let status = 200;
    const { onSignedOut, calls } = setup(() =>
      status === 401 ? errorResponse(401, 'unauthorized', 'Gone.') : dataResponse([]),
    );
    await screen.findByText('No jobs yet');
    act(() => window.dispatchEvent(new Event('online')));
    await waitFor(() => expect(calls).toHaveLength(2));
    status = 401;
    act(() => window.dispatchEvent(new Event('focus')));
    await waitFor(() => expect(onSignedOut).toHaveBeenCalled());
  });
});

describe('YourJobs at length', { timeout: 20_000 }, () => {
  it('draws only the cards on screen of a long list, each telling its place in it', async () => {
    // Every card stands 200 pixels high, from the top of a page the window shows 768 pixels of.
    const height = vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(200);
    try {
      setup(() =>
        dataResponse(Array.from({ length: 2000 }, (_, i) => row({ id: `job-${i}`, tail: `N${i}` }))),
      );
      const active = await screen.findByRole('heading', { name: 'Active 2000' });
      const cards = active.parentElement!.querySelectorAll('li');
      expect(cards.length).toBeLessThan(20);
      expect(cards[0]).toHaveAttribute('aria-posinset', '1');
      expect(cards[0]).toHaveAttribute('aria-setsize', '2000');
    } finally {
      height.mockRestore();
    }
  });
});
