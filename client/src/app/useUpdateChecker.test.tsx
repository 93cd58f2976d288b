import { act, renderHook, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

const checker = vi.hoisted(() => ({ started: 0, stopped: 0 }));
vi.mock('../core/updates/updateChecker', () => ({
  startUpdateChecker: vi.fn(() => {
    checker.started += 1;
    return {
      check: vi.fn(),
      restart: vi.fn(),
      stop: () => {
        checker.stopped += 1;
      },
    };
  }),
}));

import { useUpdateChecker } from './useUpdateChecker';

describe('useUpdateChecker', () => {
  it('starts the checker once the first picture is painted, and stops it with the frame', async () => {
    const { unmount } = renderHook(() => useUpdateChecker());
    // Mounted, its effects run: the first picture is not painted yet.
    expect(checker.started).toBe(0);
    await waitFor(() => expect(checker.started).toBe(1));
    act(() => unmount());
    expect(checker.stopped).toBe(1);
  });

  it('never starts when the frame goes before the first picture is painted', async () => {
    const before = checker.started;
    const { unmount } = renderHook(() => useUpdateChecker());
    act(() => unmount());
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(checker.started).toBe(before);
  });
});
