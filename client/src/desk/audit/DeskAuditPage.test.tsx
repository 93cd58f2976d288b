import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { deferred } from '../../../test/deferred';
import { DeskAuditPage } from './DeskAuditPage';
import type { AuditAnswer, AuditEntry } from '../../core/api/records/deskAudit';

function entry(fields: Partial<AuditEntry> = {}): AuditEntry {
  return {
    id: 'a-1',
    createdAt: '2026-12-16T15:00:00Z',
    label: 'Job matched',
    highImpact: false,
    summary: 'Matched by hand.',
    adminName: 'Ada Brooks',
    adminEmail: 'ada@example.com',
    targetType: 'JOB',
    targetId: 'job-1',
    targetLabel: 'N512QV',
    ...fields,
  };
}

const answer = (rows: AuditEntry[], next: string | null = null): AuditAnswer => ({
  rows,
  next,
  truncated: next !== null,
});

function renderAudit(auditTrail: ReturnType<typeof vi.fn>) {
  render(<DeskAuditPage api={{ auditTrail } as unknown as ApiClient} owner={false} onGo={vi.fn()} />);
  return userEvent.setup({ delay: null });
}

describe('DeskAuditPage', () => {
  it('shows each entry, urgent when high impact, and links a target without a label by its type', async () => {
    const auditTrail = vi.fn().mockResolvedValue(
      answer([
        entry(),
        entry({
          id: 'a-2',
          highImpact: true,
          label: 'Pricing changed',
          targetLabel: null,
          targetType: 'PRICING',
        }),
      ]),
    );
    renderAudit(auditTrail);
    expect(await screen.findByText('Pricing changed')).toHaveClass('urgent-text');
    expect(screen.getByText('Job matched')).not.toHaveClass('urgent-text');
    expect(screen.getByRole('button', { name: 'pricing, see everything for this' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'N512QV, see everything for this' })).toBeInTheDocument();
    expect(auditTrail).toHaveBeenCalledWith({});
    expect(screen.queryByRole('button', { name: 'Back to the most recent' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Older entries' })).toBeNull();
  });

  it('narrows to one target, pages older keeping it, and shows everything again', async () => {
    const auditTrail = vi.fn().mockImplementation(async (query: Record<string, string>) => {
      if (query.after) return answer([entry({ id: 'a-9', summary: 'An older one.' })]);
      return answer([entry()], 'a-1');
    });
    const user = renderAudit(auditTrail);
    await user.click(await screen.findByRole('button', { name: 'N512QV, see everything for this' }));
    expect(auditTrail).toHaveBeenLastCalledWith({ type: 'JOB', target: 'job-1' });
    expect(screen.getByText('Showing one target only.', { exact: false })).toBeInTheDocument();
    await user.click(await screen.findByRole('button', { name: 'Older entries' }));
    expect(auditTrail).toHaveBeenLastCalledWith({ type: 'JOB', target: 'job-1', after: 'a-1' });
    expect(await screen.findByText('An older one.')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Back to the most recent' }));
    expect(auditTrail).toHaveBeenLastCalledWith({ type: 'JOB', target: 'job-1' });
    await user.click(screen.getByRole('button', { name: 'Show everything' }));
    expect(auditTrail).toHaveBeenLastCalledWith({});
  });

  it('drops the shown answer when the query changes, and an answer that comes too late', async () => {
    const first = deferred<AuditAnswer>();
    const auditTrail = vi
      .fn()
      .mockResolvedValueOnce(answer([entry()]))
      .mockReturnValueOnce(first.promise)
      .mockResolvedValueOnce(answer([]));
    const user = renderAudit(auditTrail);
    await user.click(await screen.findByRole('button', { name: 'N512QV, see everything for this' }));
    expect(screen.getByText('Loading the audit trail…')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Show everything' }));
    expect(
      await screen.findByText(
        'Nothing recorded yet. Entries appear the moment anyone verifies a mechanic, matches a job, or uses the support desk.',
      ),
    ).toBeInTheDocument();
    first.resolve(answer([entry({ summary: 'Late.' })]));
    await first.promise;
    expect(screen.queryByText('Late.')).toBeNull();
  });

  it('names a failure, and says nothing of a 401 (the frame shows the sign-in page)', async () => {
    renderAudit(vi.fn().mockRejectedValue(new ApiError('internal', null, 500)));
    const error = await screen.findByText('The audit trail did not load. Come back to it to try again.');
    expect(error.closest('[role="status"]')).not.toBeNull();
    cleanup();
    const expired = vi.fn().mockRejectedValue(new ApiError('unauthorized', null, 401));
    renderAudit(expired);
    await vi.waitFor(() => expect(expired).toHaveBeenCalled());
    await act(async () => undefined);
    expect(screen.queryByText(/did not load/)).toBeNull();
  });
});
