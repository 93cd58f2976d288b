import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { errorResponse } from '../../../test/fakeFetch';
import { clientFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { CloseOutForm, closeOutMoneyLine } from './CloseOutForm';
import { correctionEntry, localDay, utcDay } from './closeOutEntry';
import { type CloseOutTerms, type CompletionSummary } from '../../core/api/records/job';
import { CompletionSummaries } from './CompletionSummaries';
import { CorrectionForm } from './CorrectionForm';

afterEach(() => vi.useRealTimers());

const TERMS: CloseOutTerms = {
  approver: {
    name: 'Mia Torres',
    kindLabel: 'Mechanic certificate',
    ratings: 'Airframe, Powerplant',
    heldIA: true,
    certificateNumber: '4021876',
    iaClaimedButLapsed: false,
  },
  attestation: 'I performed this work and the summary is true.',
  maxAdRows: 3,
  money: { paid: false, priceCents: 45_000, youKeepCents: 39_150, mayChargeSavedCard: true },
};

const SUMMARY: CompletionSummary = {
  id: 'sum-1',
  summary: 'Replaced the tire.\nChecked the brakes.',
  signedOffAt: '2026-12-15T20:00:00.000Z',
  approver: { name: 'Mia Torres', certificateNumber: '4021876', heldIA: true },
  inspectionType: '',
  aircraftTimeInService: null,
  workCompletedAt: null,
  performedByName: null,
  hoursLabor: 1.5,
  partsUsed: '1x tire',
  labourCents: 12_500,
  partsCents: null,
  totalCents: 38_000,
  superseded: false,
  correctionReason: null,
  canCorrect: true,
};

function clientWith(routes: RouteAnswers) {
  const { fetch, calls } = routeFetch(routes);
  return { api: clientFixture(fetch).api, calls };
}

const posted = (calls: { url: string; method: string; body?: string }[]) =>
  calls
    .filter((c) => c.method === 'POST')
    .map((c) => JSON.parse(c.body ?? 'null') as Record<string, unknown>);

function renderCloseOut(routes: RouteAnswers = {}, terms: CloseOutTerms = TERMS) {
  const onDone = vi.fn();
  const client = clientWith({
    'GET /jobs/j/close-out': ok(terms),
    'POST /jobs/j/close-out': ok(null),
    ...routes,
  });
  render(<CloseOutForm api={client.api} id="j" tail="N65AM" onBack={vi.fn()} onDone={onDone} />);
  return { ...client, onDone };
}

describe('CloseOutForm', () => {
  it('waits, reachable and saying why, until the attestation is ticked, whatever else is filled in, then files and is done', async () => {
    const user = userEvent.setup();
    const { calls, onDone } = renderCloseOut();
    await user.type(await screen.findByLabelText('Work performed'), 'Replaced the gasket.');
    await user.type(screen.getByLabelText('Labour hours (optional)'), '2.5');
    const send = screen.getByRole('button', { name: 'Close out job' });
    // Reached by Tab and read with what it waits for; a press sends nothing.
    expect(send).not.toBeDisabled();
    expect(send).toHaveAttribute('aria-disabled', 'true');
    expect(send).toHaveAccessibleDescription('Tick the statement above to close out.');
    await user.click(send);
    expect(posted(calls)).toEqual([]);
    await user.click(screen.getByLabelText(TERMS.attestation));
    expect(send).not.toHaveAttribute('aria-disabled');
    expect(screen.queryByText('Tick the statement above to close out.')).toBeNull();
    await user.click(send);
    await waitFor(() => expect(onDone).toHaveBeenCalled());
    expect(posted(calls)).toEqual([
      {
        workPerformed: 'Replaced the gasket.',
        workCompletedAt: localDay(new Date()),
        hoursLabor: '2.5',
        confirmLogbookEntries: true,
        adCompliance: [],
      },
    ]);
  });

  it('stops an empty "Work performed" before any request', async () => {
    const user = userEvent.setup();
    const { calls } = renderCloseOut();
    await user.click(await screen.findByLabelText(TERMS.attestation));
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    expect((screen.getByLabelText('Work performed') as HTMLTextAreaElement).validity.valueMissing).toBe(true);
    expect(posted(calls)).toEqual([]);
  });

  it('refuses a "Work performed" beyond 5,000 characters under the field, sends nothing and cuts nothing', async () => {
    const user = userEvent.setup();
    const { calls } = renderCloseOut();
    const work = await screen.findByLabelText('Work performed');
    await user.click(work);
    await user.paste('w'.repeat(4_600));
    expect(screen.getByText('400 characters left of 5,000.')).toBeInTheDocument();
    await user.paste('w'.repeat(401));
    await user.click(screen.getByLabelText(TERMS.attestation));
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    expect(screen.getByRole('alert')).toHaveTextContent(
      '1 character over the limit of 5,000. Shorten it to send.',
    );
    expect(work).toHaveValue('w'.repeat(5_001));
    expect(work).toHaveFocus();
    expect(posted(calls)).toEqual([]);
  });

  it('drops a directive with only its method, sends one with only its number, and stops adding at the most', async () => {
    const user = userEvent.setup();
    const { calls } = renderCloseOut();
    await user.type(await screen.findByLabelText('Work performed'), 'AD work.');
    await user.click(screen.getByRole('button', { name: '+ Add a directive' }));
    await user.click(screen.getByRole('button', { name: '+ Add another directive' }));
    await user.click(screen.getByRole('button', { name: '+ Add another directive' }));
    expect(screen.queryByRole('button', { name: /Add another directive/ })).not.toBeInTheDocument();
    const methods = screen.getAllByLabelText('Method of compliance');
    const numbers = screen.getAllByLabelText('AD number');
    await user.type(methods[0]!, 'Inspection');
    await user.type(numbers[1]!, ' 2024-13-05 ');
    await user.click(screen.getAllByLabelText('Recurring: comes due again')[1]!);
    expect(screen.getByLabelText('Next due (hours in service)')).toBeInTheDocument();
    await user.click(screen.getByLabelText(TERMS.attestation));
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    await waitFor(() => expect(posted(calls)).toHaveLength(1));
    expect(posted(calls)[0]?.adCompliance).toEqual([
      {
        adNumber: ' 2024-13-05 ',
        method: '',
        description: '',
        recurring: true,
        nextDueAt: '',
        nextDueAtHours: '',
      },
    ]);
  });

  it('hides the time in service for ordinary work but keeps what was typed in the entry', async () => {
    const user = userEvent.setup();
    const { calls } = renderCloseOut();
    await user.type(await screen.findByLabelText('Work performed'), 'Annual.');
    expect(
      screen.queryByLabelText('Aircraft total time in service (hours, optional)'),
    ).not.toBeInTheDocument();
    await user.selectOptions(screen.getByLabelText('Job type'), 'Annual inspection');
    await user.type(screen.getByLabelText('Aircraft total time in service (hours, optional)'), '2841.3');
    await user.selectOptions(screen.getByLabelText('Job type'), 'Ordinary maintenance or repair');
    expect(
      screen.queryByLabelText('Aircraft total time in service (hours, optional)'),
    ).not.toBeInTheDocument();
    await user.click(screen.getByLabelText(TERMS.attestation));
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    await waitFor(() => expect(posted(calls)).toHaveLength(1));
    expect(posted(calls)[0]).toMatchObject({ inspectionType: '', aircraftTimeInService: '2841.3' });
  });

  it('keeps the form as filled in after a failure, with the offline line or the field messages', async () => {
    const user = userEvent.setup();
    let answer: () => Response | 'offline' = () => 'offline';
    const { onDone } = renderCloseOut({ 'POST /jobs/j/close-out': () => answer() });
    await user.type(await screen.findByLabelText('Work performed'), 'Work.');
    await user.click(screen.getByLabelText(TERMS.attestation));
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    expect(
      await screen.findByText('No connection. This has not been filed, and nothing is saved to send later.'),
    ).toBeInTheDocument();
    expect(screen.getByLabelText('Work performed')).toHaveValue('Work.');
    answer = () =>
      errorResponse(400, 'invalid_request', 'Some fields need attention.', {
        labourCost: 'Enter an amount in dollars.',
      });
    await user.click(screen.getByRole('button', { name: 'Close out job' }));
    expect(await screen.findByText('Enter an amount in dollars.')).toBeInTheDocument();
    expect(screen.getByLabelText('Labour')).toHaveAccessibleDescription('Enter an amount in dollars.');
    expect(onDone).not.toHaveBeenCalled();
  });

  it('shows one line instead of the form when the terms do not load offline', async () => {
    renderCloseOut({ 'GET /jobs/j/close-out': () => 'offline' });
    expect(
      await screen.findByText(
        "No connection. Closing out needs one: it is a statement about the aircraft's logs, and it is not saved to send later.",
      ),
    ).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Close out job' })).not.toBeInTheDocument();
  });

  it('names the approver and notes a lapsed Inspection Authorization', async () => {
    renderCloseOut(
      {},
      { ...TERMS, approver: { ...TERMS.approver, heldIA: false, iaClaimedButLapsed: true } },
    );
    expect(await screen.findByText(/Your Inspection Authorization has lapsed/)).toBeInTheDocument();
    expect(
      screen.getByText('Mia Torres · Mechanic certificate · Airframe, Powerplant · Certificate', {
        exact: false,
      }),
    ).toHaveTextContent('Mia Torres · Mechanic certificate · Airframe, Powerplant · Certificate 4021876');
  });

  it.each([
    [{ paid: true, mayChargeSavedCard: false }, 'Already paid: $450. You keep $391.50.'],
    [
      { paid: false, mayChargeSavedCard: true },
      'Closing out completes the job. If the operator has a card saved, it is charged the agreed $450 now; otherwise they are asked to pay. You keep $391.50.',
    ],
    [
      { paid: false, mayChargeSavedCard: false },
      'Closing out completes the job, and the operator is asked to pay the agreed $450. You keep $391.50.',
    ],
  ])('words the money line for %j', (fields, text) => {
    expect(closeOutMoneyLine({ priceCents: 45_000, youKeepCents: 39_150, ...fields })).toBe(text);
  });
});

describe('the latest completion date in the evening in Denver', () => {
  // 19:30 in Denver on 16 December is 02:30 on 17 December in UTC.
  const EVENING = new Date('2026-12-17T02:30:00.000Z');

  it('gives the local day to the close-out and the UTC day to the correction', () => {
    expect(localDay(EVENING)).toBe('2026-12-16');
    expect(utcDay(EVENING)).toBe('2026-12-17');
  });

  it('lets the correction take the next local day while the close-out does not', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(EVENING);
    const { api } = clientWith({ 'GET /jobs/j/close-out': ok(TERMS) });
    const { unmount } = render(
      <CloseOutForm api={api} id="j" tail="N65AM" onBack={vi.fn()} onDone={vi.fn()} />,
    );
    const closeOutDate = await screen.findByLabelText('Date completed');
    expect(closeOutDate).toHaveValue('2026-12-16');
    expect(closeOutDate).toHaveAttribute('max', '2026-12-16');
    unmount();

    render(
      <CorrectionForm
        api={api}
        jobId="j"
        tail="N65AM"
        original={SUMMARY}
        onBack={vi.fn()}
        onDone={vi.fn()}
      />,
    );
    const correctionDate = await screen.findByLabelText('Date completed');
    expect(correctionDate).toHaveAttribute('max', '2026-12-17');
  });
});

describe('CorrectionForm', () => {
  it('starts from the summary: labour 125.00, parts empty, the date of the sign-off', () => {
    expect(correctionEntry(SUMMARY)).toEqual({
      workPerformed: 'Replaced the tire.\nChecked the brakes.',
      inspectionType: '',
      aircraftTimeInService: '',
      workCompletedAt: '2026-12-15',
      performedByName: '',
      hoursLabor: '1.5',
      partsUsed: '1x tire',
      labourCost: '125.00',
      partsCost: '',
      totalCost: '380.00',
      confirmLogbookEntries: false,
    });
  });

  it('cannot be signed with a reason of spaces only, and sends the trimmed reason with every field', async () => {
    const user = userEvent.setup();
    const onDone = vi.fn();
    const { api, calls } = clientWith({
      'GET /jobs/j/close-out': ok(TERMS),
      'POST /jobs/j/corrections': ok(null),
    });
    render(
      <CorrectionForm api={api} jobId="j" tail="N65AM" original={SUMMARY} onBack={vi.fn()} onDone={onDone} />,
    );
    expect(await screen.findByLabelText('Labour')).toHaveValue('125.00');
    expect(screen.getByLabelText('Parts')).toHaveValue('');
    await user.click(screen.getByLabelText(TERMS.attestation));
    const reason = screen.getByLabelText('What are you correcting?');
    await user.type(reason, '   ');
    expect(screen.getByRole('button', { name: 'Sign the correction' })).toBeDisabled();
    await user.type(reason, 'Valve core left out ');
    await user.click(screen.getByRole('button', { name: 'Sign the correction' }));
    await waitFor(() => expect(onDone).toHaveBeenCalled());
    expect(posted(calls)[0]).toEqual({
      ...correctionEntry(SUMMARY),
      confirmLogbookEntries: true,
      supersedesId: 'sum-1',
      correctionReason: 'Valve core left out',
    });
  });
});

describe('CompletionSummaries', () => {
  it('loads on request and shows a superseded summary faded under its correction', async () => {
    const user = userEvent.setup();
    const onCorrect = vi.fn();
    const correction = {
      ...SUMMARY,
      id: 'sum-2',
      correctionReason: 'Valve core left out',
      totalCents: null,
      partsUsed: null,
    };
    const { api, calls } = clientWith({
      'GET /jobs/j/records': ok({
        notice: 'Signed statements.',
        records: [correction, { ...SUMMARY, superseded: true, canCorrect: false }],
      }),
    });
    render(<CompletionSummaries api={api} id="j" onCorrect={onCorrect} />);
    expect(calls).toHaveLength(0);
    await user.click(screen.getByRole('button', { name: 'Show the summary' }));
    expect(await screen.findByText('Signed statements.')).toHaveClass('record-notice');
    expect(screen.queryByRole('button', { name: 'Show the summary' })).not.toBeInTheDocument();
    const [newer, older] = screen.getAllByRole('article');
    expect(newer).toHaveTextContent('Correction: Valve core left out');
    expect(newer).not.toHaveTextContent('Total');
    expect(older).toHaveClass('superseded');
    expect(older).toHaveTextContent('Superseded by a correction.');
    expect(older).toHaveTextContent('Mia Torres · Certificate 4021876 · IA');
    expect(older).toHaveTextContent('$380');
    await user.click(
      screen.getByRole('button', { name: 'Something wrong with this summary? Sign a correction' }),
    );
    expect(onCorrect).toHaveBeenCalledWith(correction);
  });

  it.each<[RouteAnswers[string], string]>([
    [ok({ notice: '', records: [] }), 'No summary has been filed yet.'],
    [() => 'offline', 'No connection. The summary needs one to load.'],
  ])('shows the empty answer or the failure', async (answer, text) => {
    const user = userEvent.setup();
    const { api } = clientWith({ 'GET /jobs/j/records': answer });
    render(<CompletionSummaries api={api} id="j" onCorrect={vi.fn()} />);
    await user.click(screen.getByRole('button', { name: 'Show the summary' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
  });
});
