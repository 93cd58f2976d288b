import { act, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { statusSummaryText, SystemStatusPage } from './SystemStatusPage';

describe('SystemStatusPage', () => {
  it.each([
    [{ total: 5, working: 3, broken: 1, toDo: 1 }, '3 of 5 working, 1 not working, 1 still to set up.'],
    [{ total: 5, working: 4, broken: 0, toDo: 1 }, '4 of 5 working, 1 still to set up.'],
    [{ total: 2, working: 2, broken: 0, toDo: 0 }, '2 of 2 working.'],
    [{ total: 6, working: 3, broken: 1, toDo: 2 }, '3 of 6 working, 1 not working, 2 still to set up.'],
  ])('sums up %j', (summary, text) => {
    expect(statusSummaryText(summary)).toBe(text);
  });

  it('lists the lines read-only under the summary and the oldest version allowed', async () => {
    const systemStatus = vi.fn().mockResolvedValue({
      summary: { total: 2, working: 1, broken: 1, toDo: 0 },
      minimumVersion: '0.3.0',
      lines: [
        { key: 'api', label: 'Service', state: 'ok', detail: 'Answering' },
        { key: 'faa', label: 'FAA airmen file', state: 'down', detail: 'Not answering.' },
      ],
    });
    render(<SystemStatusPage api={{ systemStatus } as unknown as ApiClient} />);
    expect(screen.getByRole('heading', { name: 'System status' })).toBeInTheDocument();
    expect((await screen.findByText('1 of 2 working, 1 not working.')).closest('p')).toHaveClass(
      'desk-warning',
    );
    expect(screen.getByText('Oldest app version allowed: 0.3.0')).toBeInTheDocument();
    expect(screen.getByText('Down')).toHaveClass('chip alert');
    expect(screen.getByText('Working')).toHaveClass('chip ok');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('says nothing of a 401 (the frame shows the sign-in page)', async () => {
    const systemStatus = vi.fn().mockRejectedValue(new ApiError('unauthorized', null, 401));
    render(<SystemStatusPage api={{ systemStatus } as unknown as ApiClient} />);
    await vi.waitFor(() => expect(systemStatus).toHaveBeenCalled());
    await act(async () => undefined);
    expect(screen.queryByText(/did not load/)).toBeNull();
  });
});
