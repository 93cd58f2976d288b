import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { confirmation } from '../../../test/confirmDialog';
import { jobFixture } from '../../../test/fixtures';
import type { Job, JobResponse } from '../../core/api/records/job';
import { AnswersList, chooseMechanic } from './AnswersList';
import { MechanicAnswerForm } from '../mechanic/MechanicAnswerForm';

const NOW = new Date('2026-12-16T10:00:00-07:00');

function answerApi() {
  return {
    respondToJob: vi.fn((..._args: unknown[]) => Promise.resolve()),
    withdrawResponse: vi.fn((_id: string) => Promise.resolve()),
  };
}

const choosingJob = (fields: Partial<Job> = {}) =>
  jobFixture({ matchMode: 'CHOOSE', budgetCents: null, quoteDefaults: null, ...fields });

async function typeQuote(
  user: ReturnType<typeof userEvent.setup>,
  rate: string,
  hours: string,
  callOut: string,
) {
  const field = (name: string) => screen.getByRole('textbox', { name });
  await user.clear(field('Rate per hour ($)'));
  if (rate) await user.type(field('Rate per hour ($)'), rate);
  await user.clear(field('Hours you expect'));
  if (hours) await user.type(field('Hours you expect'), hours);
  await user.clear(field('Call-out / travel ($)'));
  if (callOut) await user.type(field('Call-out / travel ($)'), callOut);
}

describe('MechanicAnswerForm', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
  });
  afterEach(() => vi.useRealTimers());

  it('works the total out as the mechanic types and weighs it against the budget', async () => {
    const user = userEvent.setup();
    render(
      <MechanicAnswerForm
        api={answerApi()}
        job={choosingJob({ budgetCents: 50_000 })}
        onChanged={() => {}}
      />,
    );
    await typeQuote(user, '125', '2.5', '150');
    expect(screen.getByText('$462.50')).toBeInTheDocument();
    expect(screen.getByText("Their budget is $500, you're $37.50 under it.")).toBeInTheDocument();
    await typeQuote(user, '0', '2.5', '150');
    expect(screen.getByText('-')).toBeInTheDocument();
    await user.click(screen.getByRole('radio', { name: '30 min' }));
    // The submit waits for the amounts, in the tab order and saying what it waits for.
    expect(screen.getByRole('button', { name: 'Send my answer' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('button', { name: 'Send my answer' })).toHaveAccessibleDescription(
      'Correct the amounts marked above to send.',
    );
    await typeQuote(user, '125', '', '150');
    expect(screen.getByRole('button', { name: 'Send my answer' })).toHaveAccessibleDescription(
      'Enter your rate and hours to send.',
    );
  });

  it.each([
    ['Rate per hour ($)', '12 to 15', 'Enter an amount in dollars, such as 125 or 1,250.50.'],
    ['Rate per hour ($)', '0', 'Enter an amount above zero.'],
    ['Hours you expect', '1h30', 'Enter hours as one number, such as 1.5 for an hour and a half.'],
    ['Hours you expect', '2-3', 'Enter hours as one number, such as 1.5 for an hour and a half.'],
    ['Hours you expect', '-2', 'Hours cannot be below zero.'],
    ['Call-out / travel ($)', '-150', 'An amount cannot be below zero.'],
    ['Parts estimate ($)', '80 or so', 'Enter an amount in dollars, such as 125 or 1,250.50.'],
  ])('refuses %s typed as %j under the field: %s', async (label, typed, reason) => {
    const user = userEvent.setup();
    const api = answerApi();
    render(<MechanicAnswerForm api={api} job={choosingJob()} onChanged={() => {}} />);
    await typeQuote(user, '125', '2.5', '150');
    await user.click(screen.getByRole('radio', { name: '30 min' }));
    const field = screen.getByRole('textbox', { name: label });
    await user.clear(field);
    await user.type(field, typed);
    expect(screen.getByRole('alert')).toHaveTextContent(reason);
    expect(field).toHaveAttribute('aria-invalid', 'true');
    const send = screen.getByRole('button', { name: 'Send my answer' });
    expect(send).toHaveAttribute('aria-disabled', 'true');
    await user.click(send);
    expect(api.respondToJob).not.toHaveBeenCalled();
  });

  it('sends the chosen chip and the quote, leaves out non-returnable money whose field is hidden, and reloads', async () => {
    const user = userEvent.setup();
    const api = answerApi();
    const onChanged = vi.fn();
    render(<MechanicAnswerForm api={api} job={choosingJob()} onChanged={onChanged} />);
    await typeQuote(user, '125', '2.5', '150');
    await user.type(screen.getByRole('textbox', { name: 'Parts estimate ($)' }), '80');
    await user.type(screen.getByRole('textbox', { name: 'Of the parts, non-returnable ($)' }), '40');
    await user.clear(screen.getByRole('textbox', { name: 'Parts estimate ($)' }));
    expect(
      screen.queryByRole('textbox', { name: 'Of the parts, non-returnable ($)' }),
    ).not.toBeInTheDocument();
    await user.click(screen.getByRole('radio', { name: '1.5 hr' }));
    await user.type(
      screen.getByRole('textbox', { name: 'Anything to ask or say? (optional)' }),
      '  Hangar? ',
    );
    // The message's live region is there, empty, before the answer goes.
    const region = screen.getByRole('status');
    expect(region).toBeEmptyDOMElement();
    // A second press while the answer is on its way sends nothing.
    let answered!: () => void;
    api.respondToJob.mockImplementationOnce(() => new Promise<void>((resolve) => (answered = resolve)));
    await user.dblClick(screen.getByRole('button', { name: 'Send my answer' }));
    expect(api.respondToJob).toHaveBeenCalledOnce();
    answered();
    expect(api.respondToJob).toHaveBeenCalledWith(
      'job-1',
      90,
      { hourlyRateCents: 12_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 0 },
      'Hangar?',
      0,
      null,
    );
    expect(
      await screen.findByText(
        'Sent. The operator sees your answer now; you will be told if they choose you.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole('status')).toBe(region);
    expect(region).toHaveTextContent(
      'Sent. The operator sees your answer now; you will be told if they choose you.',
    );
    expect(onChanged).toHaveBeenCalledOnce();
  });

  it.each([
    ['3 days ahead', 3 * 24 * 60, 1_440],
    ['2 minutes ahead', 2, 5],
  ])('holds the minutes of a planned arrival %s', async (_case, minutesAhead, sent) => {
    const user = userEvent.setup();
    const api = answerApi();
    render(<MechanicAnswerForm api={api} job={choosingJob({ planned: true })} onChanged={() => {}} />);
    const at = new Date(NOW.getTime() + minutesAhead * 60_000);
    const local = `${at.getFullYear()}-${String(at.getMonth() + 1).padStart(2, '0')}-${String(at.getDate()).padStart(2, '0')}T${String(at.getHours()).padStart(2, '0')}:${String(at.getMinutes()).padStart(2, '0')}`;
    await typeQuote(user, '125', '2', '');
    const field = screen.getByLabelText('The day and time you would arrive');
    await user.type(field, local);
    await user.click(screen.getByRole('button', { name: 'Send my answer' }));
    expect(api.respondToJob.mock.calls[0]?.[1]).toBe(sent);
    expect(api.respondToJob.mock.calls[0]?.[5]).toBe(at.toISOString());
  });

  it('refuses a planned time that rounds to now', async () => {
    const user = userEvent.setup();
    vi.setSystemTime(new Date('2026-12-16T09:59:40-07:00'));
    const api = answerApi();
    render(<MechanicAnswerForm api={api} job={choosingJob({ planned: true })} onChanged={() => {}} />);
    await typeQuote(user, '125', '2', '');
    await user.type(screen.getByLabelText('The day and time you would arrive'), '2026-12-16T10:00');
    await user.click(screen.getByRole('button', { name: 'Send my answer' }));
    expect(screen.getByRole('status')).toHaveTextContent('That time has passed. Choose a later day or time.');
    expect(api.respondToJob).not.toHaveBeenCalled();
  });

  it('prefills the first wanted afternoon only while it is ahead', () => {
    const job = choosingJob({ planned: true, wantedFrom: '2026-12-16', wantedSlot: 'AFTERNOON' });
    const { unmount } = render(<MechanicAnswerForm api={answerApi()} job={job} onChanged={() => {}} />);
    expect(screen.getByLabelText('The day and time you would arrive')).toHaveValue('2026-12-16T13:00');
    unmount();
    vi.setSystemTime(new Date('2026-12-16T13:30:00-07:00'));
    render(<MechanicAnswerForm api={answerApi()} job={job} onChanged={() => {}} />);
    expect(screen.getByLabelText('The day and time you would arrive')).toHaveValue('');
  });

  it.each([
    [90, 'Can be there in 1.5 hr'],
    [45, 'Can be there in 45 min'],
  ])('shows an answer of %i minutes as "%s", and takes it back', async (etaMinutes, line) => {
    const user = userEvent.setup();
    const api = answerApi();
    const myResponse: JobResponse = {
      etaMinutes,
      quoteCents: 46_250,
      breakdown: { hourlyRateCents: 12_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 0 },
      note: 'Brushes on the truck.',
      at: new Date(NOW.getTime() - 5 * 60_000).toISOString(),
    };
    render(<MechanicAnswerForm api={api} job={choosingJob({ myResponse })} onChanged={() => {}} />);
    const panel = screen.getByRole('group', { name: 'Your answer' });
    expect(within(panel).getByText(line)).toBeInTheDocument();
    expect(within(panel).getByText('For $462.50 · 2.5 h at $125/h, $150 call-out')).toBeInTheDocument();
    expect(within(panel).getByText('Sent 5 min ago')).toBeInTheDocument();
    await user.click(within(panel).getByRole('button', { name: 'Take it back' }));
    expect(api.withdrawResponse).toHaveBeenCalledWith('job-1');
    expect(await screen.findByText('Answer taken back.')).toBeInTheDocument();
    expect(screen.getByRole('radio', { name: '45 min' })).not.toBeChecked();
  });

  it('moves the focus to the sent answer, and back to the form to change it or after taking it back', async () => {
    const user = userEvent.setup();
    const api = answerApi();
    const myResponse: JobResponse = {
      etaMinutes: 60,
      quoteCents: 12_500,
      breakdown: null,
      note: '',
      at: null,
    };
    const { rerender } = render(<MechanicAnswerForm api={api} job={choosingJob()} onChanged={() => {}} />);
    await typeQuote(user, '125', '1', '');
    await user.click(screen.getByRole('radio', { name: '1 hr' }));
    await user.click(screen.getByRole('button', { name: 'Send my answer' }));
    await screen.findByText('Sent. The operator sees your answer now; you will be told if they choose you.');
    // The answer shows once the job reloads with it; the focus follows there from the gone button.
    rerender(<MechanicAnswerForm api={api} job={choosingJob({ myResponse })} onChanged={() => {}} />);
    expect(document.activeElement).toBe(screen.getByRole('group', { name: 'Your answer' }));
    await user.click(screen.getByRole('button', { name: 'Change' }));
    expect(document.activeElement).toBe(screen.getAllByRole('radio')[0]);
    await user.click(screen.getByRole('button', { name: 'Update my answer' }));
    await user.click(screen.getByRole('button', { name: 'Take it back' }));
    await screen.findByText('Answer taken back.');
    expect(document.activeElement).toBe(screen.getAllByRole('radio')[0]);
  });

  it('asks a mechanic beyond the radius before the first answer only', async () => {
    const user = userEvent.setup();
    const api = answerApi();
    const far = { distanceFromYou: { miles: 140, radiusMiles: 100 } };
    const { unmount } = render(<MechanicAnswerForm api={api} job={choosingJob(far)} onChanged={() => {}} />);
    await typeQuote(user, '125', '2', '');
    await user.click(screen.getByRole('radio', { name: '2 hr' }));
    await user.click(screen.getByRole('button', { name: 'Send my answer' }));
    await user.keyboard('{Escape}');
    expect(
      screen.queryByRole('dialog', {
        name: "140 mi away, beyond the 100 mi you said you'd travel. Answer anyway?",
      }),
    ).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Send my answer' }));
    await user.click(confirmation("140 mi away, beyond the 100 mi you said you'd travel. Answer anyway?").no);
    expect(api.respondToJob).not.toHaveBeenCalled();
    unmount();

    const myResponse: JobResponse = { etaMinutes: 30, quoteCents: 40_000 };
    render(<MechanicAnswerForm api={api} job={choosingJob({ ...far, myResponse })} onChanged={() => {}} />);
    await user.click(screen.getByRole('button', { name: 'Change' }));
    await typeQuote(user, '125', '2', '');
    await user.click(screen.getByRole('button', { name: 'Update my answer' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(api.respondToJob).toHaveBeenCalledOnce();
  });
});

const answer = (fields: Partial<JobResponse> = {}): JobResponse => ({
  mechanicId: 'm-1',
  name: 'Mia Torres',
  homeBase: 'KAPA',
  miles: 0.4,
  isIA: true,
  avgRating: 4.7,
  reviewCount: 3,
  topRated: true,
  arrivesBy: '2026-12-16T18:30:00.000Z',
  quoteCents: 46_250,
  totalCents: 50_875,
  breakdown: { hourlyRateCents: 12_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 0 },
  partsNonReturnableCents: 0,
  note: 'Hangar?',
  ...fields,
});

describe('AnswersList', () => {
  it('shows each answer with its total, the fee note and the choice', async () => {
    const user = userEvent.setup();
    const onChoose = vi.fn();
    const answers = [
      answer(),
      answer({
        mechanicId: 'm-2',
        name: 'Max Keller',
        miles: null,
        reviewCount: 0,
        avgRating: null,
        topRated: false,
        partsNonReturnableCents: 4_000,
      }),
    ];
    render(<AnswersList answers={answers} held={false} busy={null} onChoose={onChoose} />);
    const [first, second] = screen.getAllByRole('listitem');
    expect(first).toHaveClass('soonest');
    expect(first).toHaveTextContent('KAPA · on the field · IA');
    expect(first).toHaveTextContent('4.7 · 3 reviews · Top Rated');
    expect(first).toHaveTextContent(
      "Our service fee included. Mechanic's quote $462.50: 2.5 h at $125/h, $150 call-out",
    );
    expect(first).toHaveTextContent('“Hangar?”');
    expect(second).toHaveTextContent('KAPA · IA');
    expect(second).toHaveTextContent('No reviews yet');
    expect(second).toHaveTextContent("$40 of the parts can't be returned if you cancel.");
    await user.click(within(first!).getByRole('button', { name: 'Choose Mia for $508.75' }));
    expect(onChoose).toHaveBeenCalledWith(answers[0]);
  });

  it('shows the worked piston quote at its total, the fee on labour and call-out only, and asks for that total', async () => {
    // 2.5 h at $95, $150 call-out, $42.50 parts: 12 % of $387.50 on top, as the service answers it.
    const piston = answer({
      quoteCents: 43_000,
      totalCents: 47_650,
      breakdown: { hourlyRateCents: 9_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 4_250 },
    });
    render(<AnswersList answers={[piston]} held={false} busy={null} onChoose={() => {}} />);
    expect(screen.getByRole('listitem')).toHaveTextContent(
      "Our service fee included. Mechanic's quote $430: 2.5 h at $95/h, $150 call-out, $42.50 parts",
    );
    expect(screen.getByRole('button', { name: 'Choose Mia for $476.50' })).toBeInTheDocument();
    const ask = vi.fn(() => Promise.resolve(false));
    await chooseMechanic({ chooseMechanic: vi.fn() }, 'job-1', vi.fn(), piston, ask);
    expect(ask).toHaveBeenLastCalledWith(
      expect.objectContaining({
        title: 'Choose Mia Torres for $476.50 in all? It is held on your card and they are told to go.',
      }),
    );
  });

  it('says why the list is empty, and shows every row assigning while a choice runs', () => {
    const { rerender } = render(<AnswersList answers={[]} held busy={null} onChoose={() => {}} />);
    expect(screen.getByText('Nobody can answer until you confirm your email.')).toBeInTheDocument();
    rerender(
      <AnswersList
        answers={[answer(), answer({ mechanicId: 'm-2' })]}
        held={false}
        busy="choose"
        onChoose={() => {}}
      />,
    );
    expect(screen.getAllByRole('button', { name: 'Assigning…' })).toHaveLength(2);
    for (const button of screen.getAllByRole('button', { name: 'Assigning…' })) {
      expect(button).toHaveAttribute('aria-disabled', 'true');
      expect(button).toHaveAttribute('aria-busy', 'true');
    }
  });

  it('chooses an answer without a price with no price words, and sends the quote without the fee', async () => {
    const ask = vi.fn(() => Promise.resolve(true));
    const api = { chooseMechanic: vi.fn(() => Promise.resolve('Mia Torres is on it.')) };
    const act = vi.fn(async (_name: string, action: () => Promise<unknown>) => {
      await action();
    });
    render(
      <AnswersList answers={[answer({ quoteCents: null })]} held={false} busy={null} onChoose={() => {}} />,
    );
    expect(screen.getByRole('button', { name: 'Choose Mia' })).toBeInTheDocument();
    await chooseMechanic(api, 'job-1', act, answer({ quoteCents: null, totalCents: null }), ask);
    expect(ask).toHaveBeenLastCalledWith(
      expect.objectContaining({
        title: 'Choose Mia Torres? It is held on your card and they are told to go.',
      }),
    );
    await act.mock.results.at(-1)?.value;
    expect(api.chooseMechanic).toHaveBeenLastCalledWith('job-1', 'm-1', null);
    await chooseMechanic(api, 'job-1', act, answer(), ask);
    expect(ask).toHaveBeenLastCalledWith(
      expect.objectContaining({
        title: 'Choose Mia Torres for $508.75 in all? It is held on your card and they are told to go.',
      }),
    );
    expect(act).toHaveBeenLastCalledWith(
      'choose',
      expect.any(Function),
      'No connection. This needs one, and nothing was changed.',
    );
    await act.mock.results.at(-1)?.value;
    expect(api.chooseMechanic).toHaveBeenLastCalledWith('job-1', 'm-1', 46_250);
  });
});
