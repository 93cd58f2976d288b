import { afterEach, describe, expect, it, vi } from 'vitest';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ApiError } from '../../core/api/apiError';
import type { EarningsLedger, EarningsLine, SpendLedger, SpendLine } from '../../core/api/records/money';
import { errorResponse } from '../../../test/fakeFetch';
import { clientFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import { EarningsLedgerPage } from './EarningsLedgerPage';
import { CsvButton } from './LedgerParts';
import { jobTypeWord, ledgerErrorText } from './ledgerText';
import { SpendLedgerPage } from './SpendLedgerPage';

const exported = vi.hoisted(() => ({
  calls: [] as [string, string, string | undefined][],
  answer: null as null | (() => Promise<{ outcome: string; fileName: string }>),
}));
vi.mock('../../core/device/exportFile', () => ({
  exportFile: (name: string, text: string, type?: string) => {
    exported.calls.push([name, text, type]);
    return exported.answer ? exported.answer() : Promise.resolve({ outcome: 'saved', fileName: name });
  },
}));
const platform = vi.hoisted(() => ({ phone: false }));
vi.mock('../../core/device/platform', async (original) => ({
  ...(await original<typeof import('../../core/device/platform')>()),
  isPhone: () => platform.phone,
}));

afterEach(() => {
  exported.calls.length = 0;
  exported.answer = null;
  platform.phone = false;
});

const apiWith = (routes: RouteAnswers) => clientFixture(routeFetch(routes).fetch).api;

const eLine = (fields: Partial<EarningsLine>): EarningsLine => ({
  jobId: 'job-1',
  date: '2026-12-14',
  tail: 'N512QV',
  inspectionType: '',
  counterparty: 'Omar Haddad',
  grossCents: 64_000,
  feeCents: 6_400,
  feePct: 10,
  netCents: 57_600,
  heldCents: 0,
  ...fields,
});

function earnings(
  fields: Partial<EarningsLedger> = {},
  totals: Partial<EarningsLedger['totals']> = {},
): EarningsLedger {
  return {
    totals: {
      jobs: 3,
      jobsWithAmount: 2,
      grossCents: 100_000,
      feeCents: 6_400,
      netCents: 93_600,
      jobsSettledDirectly: 1,
      jobsRefunded: 2,
      ...totals,
    },
    feePct: 10,
    byType: [
      { inspectionType: null, jobs: 2, grossCents: 64_000 },
      { inspectionType: 'ANNUAL', jobs: 1, grossCents: 36_000 },
    ],
    lines: [
      eLine({ heldCents: 1_000 }),
      eLine({
        jobId: 'job-2',
        tail: 'N24SR',
        inspectionType: 'ANNUAL',
        grossCents: 36_000,
        feeCents: 0,
        feePct: 12,
        netCents: 36_000,
        heldCents: 2_500,
      }),
      eLine({ jobId: 'job-3', tail: 'N98TX', grossCents: null, feeCents: 0, netCents: null, feePct: 15 }),
    ],
    truncated: false,
    ...fields,
  };
}

const openEarnings = async (ledger: EarningsLedger, routes: RouteAnswers = {}) => {
  const onOpenJob = vi.fn();
  render(
    <EarningsLedgerPage
      api={apiWith({ 'GET /me/earnings/ledger': ok(ledger), ...routes })}
      onBack={() => {}}
      onOpenJob={onOpenJob}
    />,
  );
  await screen.findByRole('table');
  return onOpenJob;
};

describe('EarningsLedgerPage', () => {
  it('shows the figures, the notes and a table whose rows open their job', async () => {
    const onOpenJob = await openEarnings(earnings());
    expect(screen.getByText('2 of 3 jobs')).toBeInTheDocument();
    expect(screen.getByText('Platform fee')).toBeInTheDocument();
    expect(
      screen.getByText('10% on labour and call-out, none on parts. A deductible business expense.'),
    ).toBeInTheDocument();
    expect(
      screen.getByText(/^1 job has not been paid by card here: .* Nothing comes off it\.$/),
    ).toBeInTheDocument();
    expect(screen.getByText('2 card payments were refunded.')).toBeInTheDocument();
    // The held amount adds up the lines on the page.
    expect(screen.getByText('$35 was paid by card but has not been sent to you')).toBeInTheDocument();
    expect(
      screen.getByText(
        '1 closed-out job has no cost recorded, so it is missing from these totals. Sign a correction to include it.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'By job type' })).toBeInTheDocument();
    expect(screen.getByText('Ordinary maintenance')).toBeInTheDocument();
    const rows = screen.getAllByRole('row');
    // A fee of 0 is a dash with no percentage line; an amount missing is a dash.
    expect(
      within(rows[2]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Dec 14, 2026', 'N24SRAnnual inspection · Omar Haddad', '$360', '-', '$360']);
    expect(
      within(rows[3]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Dec 14, 2026', 'N98TXMaintenance · Omar Haddad', '-', '-', '-']);
    expect(within(rows[1]!).getAllByRole('cell')[3]).toHaveTextContent('−$64');
    expect(
      within(rows[4]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Total', '$1,000', '−$64', '$936']);
    await userEvent.click(within(rows[2]!).getByRole('button', { name: 'N24SR' }));
    expect(onOpenJob).toHaveBeenCalledTimes(1);
    expect(onOpenJob).toHaveBeenCalledWith('job-2');
    expect(screen.queryByText(/most recent 500 jobs/)).toBeNull();
    expect(screen.getByText('Not a tax document.')).toBeInTheDocument();
  });

  it('shows the matched fee of a line that differs from today, the minus before a total of 0 and the limit note', async () => {
    await openEarnings(
      earnings(
        {
          processing: '2.9% + 30¢',
          feePct: 0,
          byType: [{ inspectionType: null, jobs: 1, grossCents: 64_000 }],
          lines: [eLine({ feeCents: 1, feePct: 12 })],
          truncated: true,
        },
        { jobs: 1, jobsWithAmount: 1, feeCents: 0, jobsSettledDirectly: 0, jobsRefunded: 0 },
      ),
    );
    expect(screen.getByText('Fees and card processing')).toBeInTheDocument();
    expect(screen.getByText('at 12%')).toBeInTheDocument();
    expect(
      screen.getByText(
        /^Card processing \(2\.9% \+ 30¢\) on jobs paid by card; no platform fee since 18 November 2026/,
      ),
    ).toBeInTheDocument();
    expect(screen.getAllByText('−$0')).toHaveLength(2);
    expect(screen.queryByRole('heading', { name: 'By job type' })).toBeNull();
    expect(screen.queryByText(/not been paid by card here/)).toBeNull();
    expect(screen.getByText(/^Only your most recent 500 jobs are shown/)).toBeInTheDocument();
  });

  it('words the Top Rated fee and plural notes', async () => {
    await openEarnings(earnings({ topRatedFeePct: 8 }, { jobsSettledDirectly: 2, jobsRefunded: 1, jobs: 4 }));
    expect(
      screen.getByText(
        '10% (8% Top Rated) on labour and call-out, none on parts. A deductible business expense.',
      ),
    ).toBeInTheDocument();
    expect(
      screen.getByText(/^2 jobs have not been paid by card here: .* Nothing comes off them\.$/),
    ).toBeInTheDocument();
    expect(screen.getByText('1 card payment was refunded.')).toBeInTheDocument();
    expect(
      screen.getByText(/^2 closed-out jobs have no cost recorded, so they are missing/),
    ).toBeInTheDocument();
  });

  it('says there is nothing yet for no jobs, and only the banner when the load fails', async () => {
    render(
      <EarningsLedgerPage
        api={apiWith({ 'GET /me/earnings/ledger': ok(earnings({}, { jobs: 0 })) })}
        onBack={() => {}}
        onOpenJob={() => {}}
      />,
    );
    expect(await screen.findByText(/^Nothing here yet. Close out a job/)).toBeInTheDocument();
  });

  it.each([
    ['offline', () => 'offline' as const, 'No connection. Your earnings needs one.'],
    [
      'refused',
      () => errorResponse(500, 'internal', 'Boom.'),
      'Your earnings did not load. Come back to it to try again.',
    ],
  ])('a %s load leaves only the header, the line and the banner', async (_name, answer, text) => {
    render(
      <EarningsLedgerPage
        api={apiWith({ 'GET /me/earnings/ledger': answer })}
        onBack={() => {}}
        onOpenJob={() => {}}
      />,
    );
    expect(await screen.findByRole('status')).toHaveTextContent(text);
    expect(screen.queryByRole('button', { name: /CSV/ })).toBeNull();
  });
});

const sLine = (fields: Partial<SpendLine>): SpendLine => ({
  jobId: 'job-s-1',
  date: '2026-12-14',
  tail: 'N512QV',
  airport: 'KAPA',
  inspectionType: '',
  counterparty: 'Mia Torres',
  costCents: 64_000,
  totalCents: 70_000,
  paidCents: 64_000,
  paymentStatus: 'SUCCEEDED',
  ...fields,
});

function spend(fields: Partial<SpendLedger> = {}, totals: Partial<SpendLedger['totals']> = {}): SpendLedger {
  return {
    totals: {
      lines: 4,
      linesWithRecorded: 3,
      recordedCents: 100_000,
      settledCents: 64_000,
      linesSettled: 1,
      linesRefunded: 1,
      ...totals,
    },
    byAircraft: [
      { tail: 'N512QV', jobs: 3, totalCents: 64_000 },
      { tail: 'N24SR', jobs: 1, totalCents: 36_000 },
    ],
    lines: [
      sLine({}),
      sLine({
        jobId: 'job-s-2',
        costCents: undefined,
        totalCents: 36_000,
        paidCents: null,
        paymentStatus: 'REFUNDED',
        inspectionType: 'MYSTERY',
      }),
      sLine({ jobId: 'job-s-3', costCents: null, totalCents: null, paidCents: null, paymentStatus: null }),
    ],
    truncated: true,
    ...fields,
  };
}

describe('SpendLedgerPage', () => {
  it('shows the figures, the notes, refunded and missing amounts, and the limit note', async () => {
    render(
      <SpendLedgerPage
        api={apiWith({ 'GET /me/spend/ledger': ok(spend()) })}
        onBack={() => {}}
        onOpenJob={() => {}}
      />,
    );
    await screen.findByRole('table');
    expect(screen.getByText('across 3 of 4 jobs')).toBeInTheDocument();
    expect(screen.getByText('1 job by card')).toBeInTheDocument();
    expect(screen.getByText('2')).toBeInTheDocument();
    expect(
      screen.getByText(/^2 jobs have not been paid by card here: still to pay, .* so they appear under cost/),
    ).toBeInTheDocument();
    expect(
      screen.getByText(/^1 card payment was refunded\. .* settled it with the mechanic another way\.$/),
    ).toBeInTheDocument();
    const rows = screen.getAllByRole('row');
    expect(
      within(rows[1]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Dec 14, 2026', 'N512QVKAPA', 'MaintenanceMia Torres', '$640', '$640']);
    expect(
      within(rows[2]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Dec 14, 2026', 'N512QVKAPA', 'MYSTERYMia Torres', '$360', 'refunded']);
    expect(
      within(rows[3]!)
        .getAllByRole('cell')
        .slice(3)
        .map((c) => c.textContent),
    ).toEqual(['-', '-']);
    expect(
      within(rows[4]!)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['Total', '$1,000', '$640']);
    expect(screen.getByRole('heading', { name: 'By aircraft' })).toBeInTheDocument();
    expect(screen.getByText(/^Only your most recent 500 jobs are shown/)).toBeInTheDocument();
  });

  it('draws no breakdown for a single aircraft, and the empty sentence for no lines', async () => {
    const { unmount } = render(
      <SpendLedgerPage
        api={apiWith({
          'GET /me/spend/ledger': ok(
            spend(
              { byAircraft: [{ tail: 'N1', jobs: 4, totalCents: 1 }], truncated: false },
              { linesRefunded: 0, linesSettled: 4 },
            ),
          ),
        })}
        onBack={() => {}}
        onOpenJob={() => {}}
      />,
    );
    await screen.findByRole('table');
    expect(screen.queryByRole('heading', { name: 'By aircraft' })).toBeNull();
    expect(screen.queryByText(/not been paid by card here/)).toBeNull();
    expect(screen.queryByText(/most recent 500/)).toBeNull();
    unmount();
    render(
      <SpendLedgerPage
        api={apiWith({ 'GET /me/spend/ledger': ok(spend({}, { lines: 0 })) })}
        onBack={() => {}}
        onOpenJob={() => {}}
      />,
    );
    expect(
      await screen.findByText(/^Nothing here yet. Once a mechanic closes out a job/),
    ).toBeInTheDocument();
  });
});

describe('CsvButton', () => {
  const file = { filename: 'quorvel-spend.csv', csv: 'a,b\r\n1,"x, y"\r\n' };

  it('fetches the file on every press and hands it unchanged to the device', async () => {
    const load = vi.fn(() => Promise.resolve(file));
    exported.answer = () => Promise.resolve({ outcome: 'saved', fileName: 'quorvel-spend (1).csv' });
    render(<CsvButton load={load} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save the CSV for your accountant' }));
    expect(await screen.findByText('Saved as quorvel-spend (1).csv, in your Downloads.')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Save the CSV for your accountant' }));
    expect(load).toHaveBeenCalledTimes(2);
    expect(exported.calls[0]).toEqual(['quorvel-spend.csv', file.csv, 'text/csv']);
  });

  it.each([
    ['shared', 'quorvel-spend.csv: choose where to keep it.', false],
    [
      'unsupported',
      'This phone cannot save a file from the app. The same CSV saves from the Windows or Mac app.',
      true,
    ],
  ])('on a phone words the %s outcome', async (outcome, text, warn) => {
    platform.phone = true;
    exported.answer = () => Promise.resolve({ outcome, fileName: file.filename });
    render(<CsvButton load={() => Promise.resolve(file)} />);
    await userEvent.click(screen.getByRole('button', { name: 'Share the CSV for your accountant' }));
    const line = await screen.findByText(text);
    expect(line.classList.contains('warn')).toBe(warn);
  });

  it.each([
    [
      'a refused fetch',
      () => Promise.reject(new ApiError('forbidden', 'Only operators have a spend ledger.', 403)),
      'Only operators have a spend ledger.',
    ],
    ['anything else', () => Promise.reject(new Error('x')), 'The CSV could not be made. Try again.'],
  ])('%s shows its line and lets the button be pressed again', async (_name, load, text) => {
    render(<CsvButton load={load} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save the CSV for your accountant' }));
    expect(await screen.findByText(text)).toHaveClass('warn');
    expect(screen.getByRole('button', { name: 'Save the CSV for your accountant' })).toBeEnabled();
    expect(exported.calls).toEqual([]);
  });

  it('says so when the file could not be saved, never that it was', async () => {
    exported.answer = () => Promise.reject(new Error('disk full'));
    render(<CsvButton load={() => Promise.resolve(file)} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save the CSV for your accountant' }));
    expect(await screen.findByText('The CSV could not be saved in your Downloads. Try again.')).toHaveClass(
      'warn',
    );
  });

  it('reads "Making the CSV…" and is disabled while it works', async () => {
    let finish: (f: typeof file) => void = () => {};
    render(<CsvButton load={() => new Promise((resolve) => (finish = resolve))} />);
    await userEvent.click(screen.getByRole('button'));
    const making = screen.getByRole('button', { name: 'Making the CSV…' });
    expect(making).toHaveAttribute('aria-disabled', 'true');
    expect(making).toHaveFocus();
    finish(file);
    expect(
      await screen.findByRole('button', { name: 'Save the CSV for your accountant' }),
    ).not.toHaveAttribute('aria-disabled');
  });
});

describe('ledger words', () => {
  it('word the error and the job type', () => {
    expect(ledgerErrorText(new ApiError('offline', 'x', 0), 'Your spend')).toBe(
      'No connection. Your spend needs one.',
    );
    expect(ledgerErrorText(new Error('x'), 'Your spend')).toBe(
      'Your spend did not load. Come back to it to try again.',
    );
    expect([jobTypeWord(''), jobTypeWord(null), jobTypeWord('HUNDRED_HOUR'), jobTypeWord('X')]).toEqual([
      'Maintenance',
      'Maintenance',
      '100-hour inspection',
      'X',
    ]);
  });
});
