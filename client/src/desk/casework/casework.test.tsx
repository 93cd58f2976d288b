import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { DeskLevelsPage, requestLine } from './DeskLevelsPage';
import { DeskQuestionsPage } from './DeskQuestionsPage';
import { DeskReportsPage, safetyWarning } from './DeskReportsPage';
import type { DeskReport, EliteRequest, FaqQuestion, LevelChange } from '../../core/api/records/deskCasework';

type Stub = Record<string, ReturnType<typeof vi.fn>>;
const asApi = (stub: Stub) => stub as unknown as ApiClient;
const user = () => userEvent.setup({ delay: null });

const report = (fields: Partial<DeskReport> = {}): DeskReport => ({
  id: 'r-1',
  jobId: 'job-1',
  tail: 'N512QV',
  airport: 'KAPA',
  category: 'Conduct',
  safety: false,
  description: 'Rude on the ramp.',
  reporter: { name: 'Omar Haddad', role: 'OPERATOR', email: 'omar@x.test' },
  createdAt: '2026-12-15T16:00:00Z',
  status: 'OPEN',
  statusLabel: 'Open',
  resolvedAt: null,
  resolutionNote: '',
  ...fields,
});

const question = (fields: Partial<FaqQuestion> = {}): FaqQuestion => ({
  id: 'q-1',
  email: 'pat@x.test',
  role: 'OPERATOR',
  question: 'Is there a fee?',
  source: 'app',
  createdAt: '2026-12-15T16:00:00Z',
  status: 'OPEN',
  answer: '',
  answeredAt: null,
  ...fields,
});

function renderReports(api: Stub) {
  render(<DeskReportsPage api={asApi(api)} owner={false} onGo={vi.fn()} onOpenJob={vi.fn()} />);
}

describe('the reports page', () => {
  it.each([
    [[report({ safety: true })], '1 open safety report. Read it before anything else on this page.'],
    [
      [report({ safety: true }), report({ safety: true }), report({ safety: true }), report()],
      '3 open safety reports. Read them before anything else on this page.',
    ],
    [[report()], null],
  ])('warns of open safety reports (%#)', (open, warning) => {
    expect(safetyWarning(open)).toBe(warning);
  });

  it('closes only with a note that is not blank; a report being looked at offers no "I\'m looking at this"', async () => {
    const api = {
      deskReports: vi.fn().mockResolvedValue({
        open: [report(), report({ id: 'r-2', tail: 'N77KB', status: 'ACKNOWLEDGED', reporter: null })],
        closed: [],
        limits: { open: 25 },
      }),
      resolveReport: vi.fn().mockResolvedValue(undefined),
    };
    renderReports(api);
    const u = user();
    const note = await screen.findByLabelText('Note on the N512QV report');
    expect(screen.getAllByRole('button', { name: "I'm looking at this" })).toHaveLength(1);
    expect(screen.getByText(/reporter's account was deleted/)).toBeInTheDocument();
    const [close] = screen.getAllByRole('button', { name: 'Close' });
    await u.type(note, '   ');
    expect(close).toBeDisabled();
    await u.type(note, 'Spoke to both.');
    expect(close).toBeEnabled();
    await u.click(close!);
    expect(api.resolveReport).toHaveBeenCalledWith('r-1', 'CLOSED', '   Spoke to both.');
    expect(await screen.findByText('N512QV: report closed.')).toHaveClass('notice');
  });

  it('sends "I\'m looking at this" without a note, and keeps the note when an action fails', async () => {
    const api = {
      deskReports: vi.fn().mockResolvedValue({ open: [report()], closed: [], limits: { open: 25 } }),
      resolveReport: vi
        .fn()
        .mockResolvedValueOnce(undefined)
        .mockRejectedValueOnce(new ApiError('conflict', 'Closed already.', 409)),
    };
    renderReports(api);
    const u = user();
    await u.click(await screen.findByRole('button', { name: "I'm looking at this" }));
    expect(api.resolveReport).toHaveBeenCalledWith('r-1', 'ACKNOWLEDGED', '');
    await screen.findByText('N512QV: marked as being looked at.');
    await u.type(screen.getByLabelText('Note on the N512QV report'), 'Done.');
    await u.click(screen.getByRole('button', { name: 'Close' }));
    expect(await screen.findByText('Closed already.')).toHaveClass('notice', 'bad');
    expect(screen.getByLabelText('Note on the N512QV report')).toHaveValue('Done.');
  });

  it('leaves the page on a 401 and keeps the last data under a failed reload', async () => {
    const api = {
      deskReports: vi
        .fn()
        .mockResolvedValueOnce({ open: [report()], closed: [], limits: { open: 1 } })
        .mockRejectedValueOnce(new ApiError('internal', 'Down.', 503))
        .mockRejectedValueOnce(new ApiError('unauthorized', 'Ended.', 401)),
    };
    renderReports(api);
    await screen.findByText('Showing the oldest 1 open reports. Close some to see the rest.');
    window.dispatchEvent(new Event('focus'));
    await screen.findByText('The reports did not load. Come back to it to try again.');
    expect(screen.getByText('Rude on the ramp.')).toBeInTheDocument();
    // A 401 leaves the line as it was: the frame has gone to the sign-in page.
    window.dispatchEvent(new Event('focus'));
    await waitFor(() => expect(api.deskReports).toHaveBeenCalledTimes(3));
    await act(async () => undefined);
    expect(screen.getByText('The reports did not load. Come back to it to try again.')).toBeInTheDocument();
  });
});

describe('the questions page', () => {
  function renderQuestions(api: Stub) {
    render(<DeskQuestionsPage api={asApi(api)} owner={false} onGo={vi.fn()} />);
  }

  it('offers only "Mark as read" without an address, and reads roles in words or as they come', async () => {
    renderQuestions({
      faqQuestions: vi.fn().mockResolvedValue({
        open: [
          question({ id: 'a', email: '', role: 'VISITOR', source: 'website' }),
          question({ id: 'b', role: 'PILOT' }),
        ],
        done: [],
      }),
    });
    expect(
      await screen.findByText(/^Visitor · on the website · .* · no email, so no reply can be sent$/),
    ).toBeInTheDocument();
    expect(screen.getByText(/^PILOT · in the app · .* · pat@x\.test$/)).toBeInTheDocument();
    expect(screen.getAllByRole('textbox')).toHaveLength(1);
    expect(screen.getByRole('button', { name: 'Mark as read' })).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'Set aside' })).toHaveLength(1);
  });

  it.each([
    [{ emailed: true }, 'Answer sent.', 'notice'],
    [{ emailed: false }, 'Saved; the email could not be sent just now.', 'notice warn'],
  ])('reports an answer %j as "%s"', async (answer, text, className) => {
    const api = {
      faqQuestions: vi.fn().mockResolvedValue({ open: [question()], done: [] }),
      answerFaqQuestion: vi.fn().mockResolvedValue(answer),
    };
    renderQuestions(api);
    const u = user();
    await u.type(await screen.findByLabelText('Answer to pat@x.test'), 'No fee.');
    await u.click(screen.getByRole('button', { name: 'Send answer' }));
    expect(api.answerFaqQuestion).toHaveBeenCalledWith('q-1', { answer: 'No fee.' });
    expect(await screen.findByText(text)).toHaveAttribute('class', className);
  });
});

describe('the levels page', () => {
  const request = (avgRating: number | null): EliteRequest => ({
    mechanicId: 'm-1',
    name: 'Mia Torres',
    level: 'TOP_RATED',
    jobs: 23,
    avgRating,
    requestedAt: '2026-12-15T16:00:00Z',
  });

  it.each([
    [null, /^Top Rated · 23 jobs · no reviews · asked /],
    [4.8, /^Top Rated · 23 jobs · 4\.80 ★ · asked /],
  ])('reads a request with the rating %s', (rating, line) => {
    expect(requestLine(request(rating))).toMatch(line);
  });

  it('marks a perk problem urgent and one not checked yet plain, and reports a recheck', async () => {
    const change = (fields: Partial<LevelChange>): LevelChange => ({
      id: 'c',
      name: 'Max Keller',
      from: 'CERTIFIED',
      to: 'PROVEN',
      at: '2026-12-15T16:00:00Z',
      perksOk: null,
      perksDetail: '',
      seen: true,
      ...fields,
    });
    const api = {
      deskLevels: vi.fn().mockResolvedValue({
        requests: [],
        changes: [
          change({ id: 'a' }),
          change({ id: 'b', perksOk: false, perksDetail: 'Fee: wrong.', seen: false }),
        ],
      }),
      settleLevelChange: vi.fn().mockResolvedValue({ check: { ok: false } }),
    };
    render(<DeskLevelsPage api={asApi(api)} owner={false} onGo={vi.fn()} />);
    expect((await screen.findByText('Not checked yet')).closest('li')).not.toHaveClass('urgent');
    expect(screen.getByText('Perk problem').closest('li')).toHaveClass('urgent');
    expect(screen.getByText('Nobody is waiting.')).toBeInTheDocument();
    await user().click(screen.getAllByRole('button', { name: 'Check again' })[1]!);
    expect(api.settleLevelChange).toHaveBeenCalledWith('b', 'recheck');
    await screen.findByText('Checked again: still a problem. See the lines below.');
  });
});
