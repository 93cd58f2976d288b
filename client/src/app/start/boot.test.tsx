import { act, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

const started = vi.hoisted(() => ({ pageWhenStarted: [] as string[] }));
vi.mock('../../core/alerts/desktopAlerts', () => ({
  startDesktopAlerts: vi.fn(async () => {
    started.pageWhenStarted.push(document.getElementById('root')?.textContent ?? '');
    return () => {};
  }),
}));

import { boot } from './boot';
import { loadSignedInFrame } from '../frameChunk';

describe('boot', () => {
  afterEach(async () => {
    // The frame's chunk, which the boot asks for once its page is painted, arrives while the page
    // is still here.
    await loadSignedInFrame();
    document.body.innerHTML = '';
    started.pageWhenStarted.length = 0;
  });

  it('draws the sign-in page first and starts the desktop alerts only once it is painted', async () => {
    const root = document.createElement('div');
    root.id = 'root';
    document.body.append(root);
    await act(async () => {
      boot(root);
    });
    expect(screen.getByLabelText('Email')).toBeInTheDocument();
    await waitFor(() => expect(started.pageWhenStarted).toHaveLength(1));
    expect(started.pageWhenStarted[0]).toContain('Sign in');
  });

  it('starts a returning user in the frame: the first picture the client draws is the frame', async () => {
    localStorage.setItem('quorvel.token', 'tok-returning');
    vi.stubGlobal('fetch', () => new Promise<Response>(() => {}));
    const root = document.createElement('div');
    root.id = 'root';
    root.innerHTML = '<main class="shell"><h1 class="wordmark">Quorvel</h1></main>';
    document.body.append(root);
    // Every picture the root shows, as it changes.
    const pictures: string[] = [];
    new MutationObserver(() => pictures.push(root.innerHTML)).observe(root, {
      childList: true,
      subtree: true,
      characterData: true,
    });
    try {
      await act(async () => {
        boot(root);
      });
      expect(await screen.findByText('Checking your account…')).toBeInTheDocument();
      expect(pictures[0]).toContain('Checking your account…');
      expect(pictures.some((picture) => picture.includes('Email'))).toBe(false);
    } finally {
      localStorage.clear();
      vi.unstubAllGlobals();
    }
  });
});
