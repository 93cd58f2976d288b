import { act, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

const started = vi.hoisted(() => ({ pageWhenStarted: [] as string[] }));
vi.mock('../core/alerts/desktopAlerts', () => ({
  startDesktopAlerts: vi.fn(async () => {
    started.pageWhenStarted.push(document.getElementById('root')?.textContent ?? '');
    return () => {};
  }),
}));

import { boot } from './boot';

describe('boot', () => {
  afterEach(() => {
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
});
