import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Suspense } from 'react';
import { afterEach, expect, it, vi } from 'vitest';
import { ErrorBoundary } from './ErrorBoundary';
import { retryingLazy } from './retryingLazy';

afterEach(() => vi.restoreAllMocks());

function Greeting({ name }: { name: string }) {
  return <p>Hello, {name}.</p>;
}

it('a chunk whose fetch failed once is fetched again by "Try again", and then shows', async () => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const load = vi
    .fn<() => Promise<{ default: typeof Greeting }>>()
    .mockRejectedValueOnce(new TypeError('Failed to fetch dynamically imported module'))
    .mockResolvedValue({ default: Greeting });
  const OnDemand = retryingLazy(load);
  render(
    <ErrorBoundary>
      <Suspense fallback={<p>Loading…</p>}>
        <OnDemand name="Mia" />
      </Suspense>
    </ErrorBoundary>,
  );
  expect(await screen.findByText('This screen could not be shown.')).toBeInTheDocument();
  // Nothing is fetched again until the user asks: a failing fetch does not repeat by itself.
  expect(load).toHaveBeenCalledTimes(1);
  await userEvent.click(screen.getByRole('button', { name: 'Try again' }));
  expect(await screen.findByText('Hello, Mia.')).toBeInTheDocument();
  expect(load).toHaveBeenCalledTimes(2);
});

it('a chunk that arrived is fetched once, however often it shows', async () => {
  const load = vi.fn(async () => ({ default: Greeting }));
  const OnDemand = retryingLazy(load);
  const { unmount } = render(
    <Suspense fallback={null}>
      <OnDemand name="Mia" />
    </Suspense>,
  );
  expect(await screen.findByText('Hello, Mia.')).toBeInTheDocument();
  unmount();
  render(<OnDemand name="Ray" />);
  expect(screen.getByText('Hello, Ray.')).toBeInTheDocument();
  expect(load).toHaveBeenCalledTimes(1);
});
