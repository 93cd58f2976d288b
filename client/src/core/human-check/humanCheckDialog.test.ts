import { fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { awaitHumanProofMessage } from './awaitHumanProofMessage';
import { showHumanCheckDialog } from './showHumanCheckDialog';

const site = 'http://127.0.0.1:47801';

function post(data: unknown, origin = site) {
  window.dispatchEvent(new MessageEvent('message', { data, origin }));
}

async function pending<T>(promise: Promise<T>): Promise<boolean> {
  const marker = Symbol('pending');
  const winner = await Promise.race([promise, Promise.resolve().then(() => marker)]);
  return winner === marker;
}

describe('awaitHumanProofMessage', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it.each([
    ['a token from the site', [{ data: { type: 'quorvel-human-proof', token: 'tok-1' } }], 'tok-1'],
    ['an error without a token', [{ data: { type: 'quorvel-human-proof', token: '', error: true } }], null],
    ['a check turned off', [{ data: { type: 'quorvel-human-proof', off: 1 } }], null],
    [
      'the first message that counts, after ignored ones',
      [
        { data: { type: 'quorvel-human-proof', token: 'forged' }, origin: 'https://evil.example' },
        { data: { type: 'quorvel-human-proof', token: 'forged' }, origin: 'http://127.0.0.1:47802' },
        { data: { type: 'quorvel-human-proof', token: 'forged' }, origin: 'https://127.0.0.1:47801' },
        { data: { type: 'other', token: 'x' } },
        { data: 'quorvel-human-proof' },
        { data: null },
        { data: { type: 'quorvel-human-proof', token: '' } },
        { data: { type: 'quorvel-human-proof', token: 42 } },
        { data: { type: 'quorvel-human-proof', token: 'real' } },
      ],
      'real',
    ],
  ])('ends with %s', async (_name, messages, expected) => {
    const wait = awaitHumanProofMessage(window, site);
    for (const { data, origin } of messages as { data: unknown; origin?: string }[]) post(data, origin);
    expect(await wait.result).toBe(expected);
  });

  it('ignores messages from other origins and other types without ending the wait', async () => {
    const wait = awaitHumanProofMessage(window, site);
    post({ type: 'quorvel-human-proof', token: 'forged' }, 'https://evil.example');
    post({ type: 'quorvel-human-proof', token: '' });
    post({ type: 'something-else', error: true });
    expect(await pending(wait.result)).toBe(true);
    wait.cancel();
    expect(await wait.result).toBeNull();
  });

  it('gives up after 120 seconds and leaves no timer or listener behind', async () => {
    const removed = vi.spyOn(window, 'removeEventListener');
    const wait = awaitHumanProofMessage(window, site);
    await vi.advanceTimersByTimeAsync(119_999);
    expect(await pending(wait.result)).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(await wait.result).toBeNull();
    expect(vi.getTimerCount()).toBe(0);
    expect(removed).toHaveBeenCalledWith('message', expect.any(Function));
    post({ type: 'quorvel-human-proof', token: 'late' });
  });

  it('clears its timer and listener when a token ends it', async () => {
    const added = vi.spyOn(window, 'addEventListener');
    const removed = vi.spyOn(window, 'removeEventListener');
    const wait = awaitHumanProofMessage(window, site);
    post({ type: 'quorvel-human-proof', token: 'tok' });
    expect(await wait.result).toBe('tok');
    expect(vi.getTimerCount()).toBe(0);
    const listener = added.mock.calls.find(([type]) => type === 'message')?.[1];
    expect(removed).toHaveBeenCalledWith('message', listener);
  });
});

describe('showHumanCheckDialog', () => {
  it('frames the service page for the action and closes with the token', async () => {
    const result = showHumanCheckDialog('accept_job', site);
    const dialog = screen.getByRole('dialog', { name: "Checking you're a person" });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(dialog).toHaveTextContent("Checking you're a person…");
    const frame = screen.getByTitle("Checking you're a person") as HTMLIFrameElement;
    expect(frame.src).toBe(
      `${site}/human-check?action=accept_job&origin=${encodeURIComponent(window.location.origin)}`,
    );
    post({ type: 'quorvel-human-proof', token: 'tok-9' });
    expect(await result).toBe('tok-9');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('closes with nothing on Cancel', async () => {
    const result = showHumanCheckDialog('accept_job', site);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(await result).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('closes by itself after 120 seconds', async () => {
    vi.useFakeTimers();
    try {
      const result = showHumanCheckDialog('accept_job', site);
      await vi.advanceTimersByTimeAsync(120_000);
      expect(await result).toBeNull();
      expect(screen.queryByRole('dialog')).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });

  it('stacks two checks asked at once', async () => {
    const first = showHumanCheckDialog('accept_job', site);
    const second = showHumanCheckDialog('post_job', site);
    expect(screen.getAllByRole('dialog')).toHaveLength(2);
    const buttons = screen.getAllByRole('button', { name: 'Cancel' });
    fireEvent.click(buttons[1]);
    expect(await second).toBeNull();
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(await first).toBeNull();
  });
});
