import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { errorResponse } from '../../../test/fakeFetch';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch, type RouteAnswers } from '../../../test/routeFetch';
import * as external from '../../core/device/openExternal';
import type { ApiClient } from '../../core/api/apiClient';
import type { Job, PartsRecord } from '../../core/api/records/job';
import { CancelledPartsPanel, partsStatusText } from './CancelledPartsPanel';
import { InvoicePanel } from './InvoicePanel';
import { JobPage } from '../page/JobPage';
import { useJobActRunner, type JobAct } from '../page/jobAct';
import { cancelledText, OperatorMoneyPanel, priceChangeWarning } from './OperatorMoneyPanel';
import { type Invoice } from '../../core/api/records/job';

let opened: MockInstance<typeof external.openExternal>;
beforeEach(() => {
  opened = vi.spyOn(external, 'openExternal').mockResolvedValue(undefined);
});
afterEach(() => vi.restoreAllMocks());

/** The job page's runner as the panels get it: busy while it runs, the outcome in a notice. */
/** The job's reload after an act: the panels here are drawn from a fixed job. */
const reloaded = () => Promise.resolve();

function Runner({ panel }: { panel: (busy: string | null, act: JobAct) => ReactElement }) {
  const { act, busy, notice } = useJobActRunner(reloaded);
  return (
    <>
      {panel(busy, act)}
      {notice && <p role="status">{notice}</p>}
    </>
  );
}

function clientWith(routes: RouteAnswers): {
  api: ApiClient;
  calls: { url: string; method: string; body?: string }[];
} {
  const { fetch, calls } = routeFetch(routes);
  return { api: clientFixture(fetch).api, calls };
}

const assigned = (fields: Partial<Job> = {}) =>
  jobFixture({
    id: 'j',
    status: 'IN_PROGRESS',
    viewerRole: 'OPERATOR',
    paymentStatus: 'UNPAID',
    budgetCents: 45_000,
    mechanic: { id: 'm', fullName: 'Mia Torres', homeBase: 'KAPA', phone: null },
    isAssigned: true,
    ...fields,
  });

function renderMoney(job: Job, routes: RouteAnswers = {}) {
  const client = clientWith(routes);
  render(
    <Runner panel={(busy, act) => <OperatorMoneyPanel job={job} api={client.api} busy={busy} act={act} />} />,
  );
  return client;
}

const bodyOf = (calls: { url: string; method: string; body?: string }[], end: string) =>
  JSON.parse(calls.find((c) => c.url.endsWith(end) && c.method === 'POST')?.body ?? 'null') as unknown;

describe('OperatorMoneyPanel', () => {
  it('answers a $100 price change on a $450 job and says the new price', async () => {
    const user = userEvent.setup();
    const change = {
      id: 'pc1',
      status: 'PENDING' as const,
      amountCents: 10_000,
      description: '1 h more',
      reason: 'Seized bolt',
    };
    const { calls } = renderMoney(assigned({ priceChanges: [change] }), {
      'POST /jobs/j/price-changes/pc1': ok(null),
    });
    expect(screen.getByText('+$100')).toHaveClass('answer-price');
    expect(screen.getByText('“Seized bolt”')).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Approve $100 more' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Approved. The price is now $550.');
    expect(bodyOf(calls, '/price-changes/pc1')).toEqual({ approve: true });
  });

  it('shows the answer to a price change where its buttons were, and not once the job is complete and paid', async () => {
    const user = userEvent.setup();
    const change = {
      id: 'pc1',
      status: 'PENDING' as const,
      amountCents: 10_000,
      description: '1 h',
      reason: 'Bolt',
    };
    const client = clientWith({ 'POST /jobs/j/price-changes/pc1': ok(null) });
    const panel = (job: Job) => (
      <Runner
        panel={(busy, act) => <OperatorMoneyPanel job={job} api={client.api} busy={busy} act={act} />}
      />
    );
    const view = render(panel(assigned({ priceChanges: [change] })));
    await user.click(screen.getByRole('button', { name: 'Decline' }));
    const money = screen.getByRole('region', { name: 'Your job' });
    expect(await within(money).findByRole('status')).toHaveTextContent(
      'Declined. The price stays as agreed.',
    );
    // The job reloads without the open change: the answer stays in the panel, beside where it was asked.
    view.rerender(panel(assigned({ priceChanges: [{ ...change, status: 'DECLINED' }] })));
    expect(within(money).getByRole('status')).toHaveTextContent('Declined. The price stays as agreed.');
    expect(screen.getAllByRole('status')).toHaveLength(1);
    view.rerender(
      panel(assigned({ status: 'COMPLETE', paymentStatus: 'PAID', reviewed: true, priceChanges: [] })),
    );
    expect(screen.queryByText('Declined. The price stays as agreed.')).toBeNull();
  });

  it.each([
    [false, false, 'Approving raises what your card is charged. Paying waits until you answer.'],
    [false, true, 'The job is already paid, so approving charges your card for this now.'],
    [true, false, 'Check with the caller first. Approving raises what their card is charged.'],
    [
      true,
      true,
      'Check with the caller first. The job is paid, so approving charges their card for this now.',
    ],
  ])('warns an ADMIN viewer (%s) of a paid job (%s): %s', (admin, paid, text) => {
    expect(priceChangeWarning(admin, paid)).toBe(text);
  });

  it('names the default card that pays later, and falls back without cards', async () => {
    renderMoney(assigned(), {
      'GET /me/cards': ok({
        cards: [
          { brand: 'mastercard', last4: '1111', isDefault: false },
          { brand: 'visa', last4: '4242', isDefault: true },
        ],
      }),
    });
    expect(
      await screen.findByText(
        'Visa 4242 pays automatically when the mechanic signs the work off. Nothing to do until then.',
      ),
    ).toBeInTheDocument();
  });

  it('says the card pays once signed off when there is no card', async () => {
    const { calls } = renderMoney(assigned(), { 'GET /me/cards': ok({ cards: [] }) });
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(
      screen.getByText('You pay by card once the mechanic signs the work off. Nothing to pay until then.'),
    ).toBeInTheDocument();
  });

  it('shows no pay button on a COMPLETE job until its price change is answered, and no cancel control', () => {
    const change = {
      id: 'pc1',
      status: 'PENDING' as const,
      amountCents: 5_000,
      description: 'More',
      reason: 'Why',
    };
    renderMoney(assigned({ status: 'COMPLETE', priceChanges: [change], reviewed: true }));
    expect(screen.queryByRole('button', { name: /^Pay / })).not.toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Cancel this job…' })).not.toBeInTheDocument();
  });

  it('draws nothing on a CANCELLED job with nothing to answer', () => {
    const { container } = render(
      <OperatorMoneyPanel
        job={assigned({ status: 'CANCELLED' })}
        api={clientWith({}).api}
        busy={null}
        act={vi.fn()}
      />,
    );
    expect(container).toBeEmptyDOMElement();
  });

  it('opens the pay page and says so only after the opener has answered', async () => {
    const user = userEvent.setup();
    let handed!: () => void;
    opened.mockImplementation(() => new Promise<void>((resolve) => (handed = resolve)));
    renderMoney(assigned({ status: 'COMPLETE', chargeCents: 55_000, reviewed: true }), {
      'POST /jobs/j/payment': ok({ checkoutUrl: 'https://checkout.example.com/pay/1' }),
    });
    await user.click(screen.getByRole('button', { name: 'Pay $550 by card' }));
    await waitFor(() => expect(opened).toHaveBeenCalledWith('https://checkout.example.com/pay/1'));
    expect(screen.getByRole('button', { name: 'Opening…' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
    handed();
    expect(await screen.findByRole('status')).toHaveTextContent(
      'Opened the secure card payment. This page updates when you come back.',
    );
  });

  it.each(['http://checkout.example.com/pay/1', 'javascript:alert(1)', 'file:///etc/passwd'])(
    'opens no pay page at %s',
    async (checkoutUrl) => {
      const user = userEvent.setup();
      renderMoney(assigned({ status: 'COMPLETE', reviewed: true }), {
        'POST /jobs/j/payment': ok({ checkoutUrl }),
      });
      await user.click(screen.getByRole('button', { name: 'Pay $450 by card' }));
      expect(await screen.findByRole('status')).toHaveTextContent(
        "The card provider's page could not be opened from here. Try again, or contact dispatch.",
      );
      expect(opened).not.toHaveBeenCalled();
    },
  );

  it('rates the mechanic once a star is chosen, sending the text as typed', async () => {
    const user = userEvent.setup();
    const { calls } = renderMoney(assigned({ status: 'COMPLETE', paymentStatus: 'PAID' }), {
      'POST /jobs/j/reviews': ok(null),
    });
    const send = screen.getByRole('button', { name: 'Leave rating' });
    // It waits in the tab order for the stars, saying so; a press before them sends nothing.
    expect(send).toHaveAttribute('aria-disabled', 'true');
    expect(send).toHaveAccessibleDescription('Choose the stars to leave a rating.');
    await user.click(send);
    expect(calls.some((c) => c.url.endsWith('/jobs/j/reviews'))).toBe(false);
    await user.click(screen.getByRole('radio', { name: '4 stars' }));
    expect(screen.getAllByRole('radio').map((star) => star.className)).toEqual([
      'star on',
      'star on',
      'star on',
      'star on',
      'star',
    ]);
    await user.type(
      screen.getByPlaceholderText('What should the next operator know? (optional)'),
      ' Tidy work ',
    );
    await user.click(send);
    expect(await screen.findByRole('status')).toHaveTextContent(
      "Thanks. Your rating is on the mechanic's profile.",
    );
    expect(bodyOf(calls, '/reviews')).toEqual({ rating: 4, comment: ' Tidy work ' });
  });

  it('shows terms that do not allow cancelling with only "Keep the job", which goes back without a request', async () => {
    const user = userEvent.setup();
    const { calls } = renderMoney(assigned(), {
      'GET /jobs/j/cancellation': ok({ explanation: 'Work is signed off.', allowed: false, feeCents: 0 }),
    });
    await user.click(screen.getByRole('button', { name: 'Cancel this job…' }));
    await screen.findByText('Work is signed off.');
    expect(screen.queryByRole('button', { name: 'Yes, cancel it' })).not.toBeInTheDocument();
    const before = calls.length;
    await user.click(screen.getByRole('button', { name: 'Keep the job' }));
    expect(screen.getByRole('button', { name: 'Cancel this job…' })).toBeInTheDocument();
    expect(calls).toHaveLength(before);
  });

  it('sends the shown fee, and after a refusal shows the fresh terms and the failure', async () => {
    const user = userEvent.setup();
    let terms = { explanation: 'Cancelling now costs a $75 fee.', allowed: true, feeCents: 7_500 };
    const { calls } = renderMoney(assigned({ status: 'EN_ROUTE' }), {
      'GET /jobs/j/cancellation': () => ok(terms)(),
      'POST /jobs/j/cancellation': () => errorResponse(409, 'conflict', 'The cancellation fee is now $150.'),
    });
    await user.click(screen.getByRole('button', { name: 'Cancel this job…' }));
    await screen.findByText('Cancelling now costs a $75 fee.');
    terms = { explanation: 'Cancelling now costs a $150 fee.', allowed: true, feeCents: 15_000 };
    await user.click(screen.getByRole('button', { name: 'Yes, cancel it' }));
    expect(await screen.findByRole('status')).toHaveTextContent('The cancellation fee is now $150.');
    expect(screen.getByText('Cancelling now costs a $150 fee.')).toBeInTheDocument();
    expect(bodyOf(calls, '/cancellation')).toEqual({ quotedFeeCents: 7_500 });
  });

  it('drops the terms and says what it cost once cancelled', async () => {
    const user = userEvent.setup();
    renderMoney(assigned({ status: 'EN_ROUTE' }), {
      'GET /jobs/j/cancellation': ok({ explanation: 'A $75 fee.', allowed: true, feeCents: 7_500 }),
      'POST /jobs/j/cancellation': ok({ refunded: true }),
    });
    await user.click(screen.getByRole('button', { name: 'Cancel this job…' }));
    await user.click(await screen.findByRole('button', { name: 'Yes, cancel it' }));
    expect(await screen.findByRole('status')).toHaveTextContent(
      'Cancelled. Your payment is being refunded, less the $75 fee.',
    );
    expect(screen.queryByText('A $75 fee.')).not.toBeInTheDocument();
  });

  it.each([
    [7_500, true, 'Cancelled. Your payment is being refunded, less the $75 fee.'],
    [0, true, 'Cancelled. Your payment is being refunded.'],
    [7_500, false, 'Cancelled. A $75 cancellation fee applies.'],
    [0, false, 'Cancelled.'],
  ])('words a cancellation with a fee of %i cents, refunded %s', (fee, refunded, text) => {
    expect(cancelledText(fee, refunded)).toBe(text);
  });
});

const PARTS: PartsRecord = {
  paidCents: 24_000,
  returnableCents: 20_000,
  nonReturnableCents: 4_000,
  decision: null,
};

function renderParts(parts: PartsRecord, routes: RouteAnswers = {}) {
  const client = clientWith(routes);
  const job = assigned({ status: 'CANCELLED', parts });
  render(
    <Runner
      panel={(busy, act) => (
        <CancelledPartsPanel job={job} parts={parts} api={client.api} busy={busy} act={act} />
      )}
    />,
  );
  return client;
}

describe('CancelledPartsPanel', () => {
  it('lets the operator keep or return, with what comes back and what stays paid', async () => {
    const user = userEvent.setup();
    const { calls } = renderParts({ ...PARTS, canDecide: true }, { 'POST /jobs/j/parts': ok(null) });
    expect(
      screen.getByText(
        "$240 of parts were already paid to the mechanic. Keep them, or have them returned and be refunded up to $200, less any restocking fee the supplier keeps. $40 of them can't be returned and stays paid either way. If you don't choose within 3 days, they're yours to keep.",
      ),
    ).toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Return them for a refund' }));
    expect(bodyOf(calls, '/parts')).toEqual({ choice: 'RETURN' });
  });

  it('offers only "Keep the parts" when nothing can go back', () => {
    renderParts({ ...PARTS, returnableCents: 0, nonReturnableCents: 24_000, canDecide: true });
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Keep the parts']);
  });

  it('keeps "Parts returned" disabled for a negative fee, and sends 0 for an empty one', async () => {
    const user = userEvent.setup();
    const { calls } = renderParts(
      { ...PARTS, decision: 'RETURN', canConfirmReturn: true },
      { 'POST /jobs/j/parts/returned': ok({ refundedCents: 20_000, underReview: false }) },
    );
    const field = screen.getByLabelText('Restocking fee ($)');
    await user.type(field, '-5');
    expect(screen.getByRole('button', { name: 'Parts returned' })).toBeDisabled();
    await user.clear(field);
    await user.click(screen.getByRole('button', { name: 'Parts returned' }));
    expect(await screen.findByRole('status')).toHaveTextContent(
      "Confirmed. $200 went back to the operator's card.",
    );
    expect(bodyOf(calls, '/parts/returned')).toEqual({ restockingCents: 0 });
  });

  it('says dispatch checks a large restocking fee', async () => {
    const user = userEvent.setup();
    renderParts(
      { ...PARTS, decision: 'RETURN', canConfirmReturn: true },
      { 'POST /jobs/j/parts/returned': ok({ refundedCents: 13_000, underReview: true }) },
    );
    await user.type(screen.getByLabelText('Restocking fee ($)'), '70');
    await user.click(screen.getByRole('button', { name: 'Parts returned' }));
    expect(await screen.findByRole('status')).toHaveTextContent(
      "Confirmed. $130 went back to the operator's card. Dispatch will check the restocking fee, so keep the supplier's receipt.",
    );
  });

  it.each<[Partial<PartsRecord>, string | null]>([
    [{ decision: 'KEEP' }, 'The operator is keeping the parts ($240): the mechanic hands them over.'],
    [
      { decision: 'RETURN' },
      'The mechanic is returning the parts. The refund goes through once they confirm.',
    ],
    [
      { decision: 'RETURN', returnedAt: '2026-12-16T18:00:00Z', restockingCents: 0 },
      'The parts were returned and the operator refunded.',
    ],
    [
      {
        decision: 'RETURN',
        returnedAt: '2026-12-16T18:00:00Z',
        restockingCents: 7_000,
        restockingUnderReview: true,
      },
      'The parts were returned and the operator refunded, less a $70 restocking fee. Dispatch is checking that fee; if they lower it, the difference is refunded too.',
    ],
    [{}, null],
  ])('tells where the parts stand: %j', (fields, text) => {
    expect(partsStatusText({ ...PARTS, ...fields })).toBe(text);
  });
});

const INVOICE: Invoice = {
  number: 'QV-1042',
  status: 'PAID',
  seller: { name: 'Quorvel', operatedBy: 'Quorvel Aviation Services LLC' },
  paidAt: '2026-12-16T18:00:00.000Z',
  billTo: { name: 'Omar Haddad', company: 'Haddad Air' },
  mechanic: { name: 'Mia Torres', certificate: 'Certificate 4021876' },
  lines: [{ label: 'Agreed price', amountCents: 45_000 }],
  discountCents: 2_500,
  totalCents: 42_500,
  taxNote: 'No sales tax.',
};

function renderInvoice(routes: RouteAnswers) {
  const client = clientWith(routes);
  const view = render(
    <Runner panel={(busy, act) => <InvoicePanel api={client.api} jobId="j" busy={busy} act={act} />} />,
  );
  return { ...client, ...view };
}

describe('InvoicePanel', () => {
  it('shows the invoice folded, with its discount and total, and emails a copy', async () => {
    const user = userEvent.setup();
    renderInvoice({
      'GET /jobs/j/invoice': ok({ invoice: INVOICE }),
      'POST /jobs/j/invoice/email': ok({ message: 'Sent.' }),
    });
    expect(await screen.findByText('Invoice QV-1042')).toBeInTheDocument();
    expect(
      screen.getByText(/Quorvel, operated by Quorvel Aviation Services LLC · paid /),
    ).toBeInTheDocument();
    expect(screen.getByText('Billed to Omar Haddad, Haddad Air')).toBeInTheDocument();
    expect(screen.getByText('Work by Mia Torres, Certificate 4021876')).toBeInTheDocument();
    expect(screen.getByText('−$25')).toBeInTheDocument();
    await user.click(screen.getByText('Invoice QV-1042'));
    await user.click(screen.getByRole('button', { name: 'Email me a copy' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Sent.');
  });

  it('leaves out the paid part and the mechanic line when the invoice has neither', async () => {
    renderInvoice({
      'GET /jobs/j/invoice': ok({
        invoice: { ...INVOICE, status: 'REFUNDED', paidAt: null, mechanic: null },
      }),
    });
    expect(await screen.findByText('Invoice QV-1042 · refunded')).toBeInTheDocument();
    expect(screen.getByText('Quorvel, operated by Quorvel Aviation Services LLC')).toBeInTheDocument();
    expect(screen.queryByText(/Work by/)).not.toBeInTheDocument();
  });

  it.each<[string, Partial<Invoice>, string[]]>([
    [
      'a piston quote with parts, fee on labour and call-out only',
      {
        lines: [
          { label: 'Agreed price', amountCents: 43_000 },
          { label: 'Service fee', amountCents: 4_650 },
        ],
        discountCents: 0,
        totalCents: 47_650,
      },
      ['$430', '$46.50', '$476.50'],
    ],
    [
      'the same on a rebooking, the promotion out of the fee',
      {
        lines: [
          { label: 'Agreed price', amountCents: 43_000 },
          { label: 'Service fee', amountCents: 4_650 },
        ],
        discountCents: 3_875,
        totalCents: 43_775,
      },
      ['$430', '$46.50', 'Rebooking promotion', '−$38.75', '$437.75'],
    ],
    [
      'a refund that kept the $75 cancellation fee',
      {
        status: 'REFUNDED',
        lines: [
          { label: 'Agreed price', amountCents: 60_000 },
          { label: 'Service fee', amountCents: 7_200 },
          { label: 'Refunded to your card', amountCents: -59_700 },
        ],
        discountCents: 0,
        totalCents: 7_500,
      },
      ['Refunded to your card', '-$597', '$75'],
    ],
  ])('itemizes %s', async (_case, fields, shown) => {
    renderInvoice({ 'GET /jobs/j/invoice': ok({ invoice: { ...INVOICE, ...fields } }) });
    await screen.findByText(/^Invoice QV-1042/);
    for (const text of shown) expect(screen.getByText(text)).toBeInTheDocument();
    if (!fields.discountCents) expect(screen.queryByText('Rebooking promotion')).toBeNull();
  });

  it('draws nothing when there is no invoice', async () => {
    const { calls, container } = renderInvoice({});
    await waitFor(() => expect(calls).toHaveLength(1));
    expect(container).toBeEmptyDOMElement();
  });
});

describe('the end of the road on the job page', () => {
  it('gives the operator of a paid, signed-off job the rating, the invoice and the summaries, and opens a correction with the summary', async () => {
    const user = userEvent.setup();
    const summary = { id: 'sum-1', summary: 'Work.', signedOffAt: '2026-12-16T18:00:00Z', canCorrect: true };
    const { api } = clientWith({
      'GET /jobs/j': ok(
        assigned({ status: 'COMPLETE', paymentStatus: 'PAID', closedOut: true, canReadRecords: true }),
      ),
      'GET /jobs/j/invoice': ok({ invoice: INVOICE }),
      'GET /jobs/j/records': ok({
        notice: '',
        records: [
          {
            ...summary,
            approver: { name: 'Mia Torres', certificateNumber: '1', heldIA: false },
            totalCents: null,
          },
        ],
      }),
    });
    const onCorrect = vi.fn();
    render(
      <JobPage
        api={api}
        id="j"
        viewerIsMechanic={false}
        onBack={vi.fn()}
        onCloseOut={vi.fn()}
        onCorrect={onCorrect}
        onOpenMechanic={vi.fn()}
        onOpenChat={vi.fn()}
      />,
    );
    expect(await screen.findByText('Rate Mia Torres')).toBeInTheDocument();
    expect(await screen.findByText('Invoice QV-1042')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Cancel this job…' })).not.toBeInTheDocument();
    expect(screen.queryByText(/not in this build yet/)).not.toBeInTheDocument();
    await user.click(screen.getByRole('button', { name: 'Show the summary' }));
    await user.click(await screen.findByRole('button', { name: /Sign a correction/ }));
    expect(onCorrect).toHaveBeenCalledWith('j', 'N512QV', expect.any(String));
    expect(JSON.parse(onCorrect.mock.calls[0]?.[2] as string)).toMatchObject(summary);
  });
});
