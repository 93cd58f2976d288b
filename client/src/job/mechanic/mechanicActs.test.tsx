import { act, render, renderHook, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch } from '../../../test/routeFetch';
import * as directions from '../../core/device/directions';
import type { Job, PriceChange, PriceChangeAsk } from '../../core/api/records/job';
import { AskForMorePanel } from '../money/AskForMorePanel';
import { DirectionsButton } from './DirectionsButton';
import { useJobActRunner, type JobAct } from '../page/jobAct';
import { addressWithAirport, MechanicJobPanel } from './MechanicJobPanel';
import { PriceChangeHistory } from '../money/PriceChangeHistory';
import { RateOperatorForm } from './RateOperatorForm';

/** A runner like the page's: busy is left out, notices are collected. */
function runner() {
  const notices: string[] = [];
  const run: JobAct = async (_name, action) => {
    try {
      const text = await action();
      if (typeof text === 'string') notices.push(text);
    } catch {
      notices.push('failed');
    }
  };
  return { run, notices };
}

const change = (fields: Partial<PriceChange>): PriceChange => ({
  id: 'pc-1',
  status: 'PENDING',
  amountCents: 25_000,
  description: '2 h at $125.00/h',
  reason: 'Solenoid too.',
  decidedBy: null,
  ...fields,
});

const underWay = (fields: Partial<Job> = {}) =>
  jobFixture({
    viewerRole: 'MECHANIC',
    status: 'IN_PROGRESS',
    isAssigned: true,
    budgetCents: 46_250,
    ...fields,
  });

function askApi() {
  return {
    askForMore: vi.fn((_id: string, _ask: PriceChangeAsk) => Promise.resolve()),
    takeBackAsk: vi.fn((_id: string) => Promise.resolve()),
  };
}

describe('AskForMorePanel', () => {
  it('adds extra hours at the agreed rate and sends what is shown', async () => {
    const user = userEvent.setup();
    const api = askApi();
    const { run, notices } = runner();
    const job = underWay({
      agreedQuote: {
        breakdown: { hourlyRateCents: 12_500, hoursTenths: 25, callOutCents: 15_000, partsCents: 0 },
      },
    });
    render(<AskForMorePanel job={job} api={api} busy={null} act={run} />);
    await user.click(screen.getByRole('button', { name: 'Found more work? Ask for more' }));
    expect(screen.getByText('Extra hours are at your quoted $125/h.')).toBeInTheDocument();
    await user.type(screen.getByRole('textbox', { name: 'Extra hours' }), '2');
    expect(screen.getByText('$250 → $712.50')).toBeInTheDocument();
    // Parts typed and taken back: the hidden non-returnable amount is not sent.
    await user.type(screen.getByRole('textbox', { name: 'Extra parts ($)' }), '60');
    await user.type(screen.getByRole('textbox', { name: 'Of the parts, non-returnable ($)' }), '60');
    await user.clear(screen.getByRole('textbox', { name: 'Extra parts ($)' }));
    await user.type(screen.getByRole('textbox', { name: 'What you found' }), 'ab');
    expect(screen.getByRole('button', { name: 'Send the request' })).toBeDisabled();
    await user.type(screen.getByRole('textbox', { name: 'What you found' }), 'c ');
    await user.click(screen.getByRole('button', { name: 'Send the request' }));
    expect(api.askForMore).toHaveBeenCalledWith('job-1', {
      extraHoursTenths: 20,
      extraPartsCents: 0,
      nonReturnablePartsCents: 0,
      reason: 'abc',
    });
    expect(notices).toEqual(["Sent. The operator decides; you'll be told either way."]);
    expect(screen.getByRole('button', { name: 'Found more work? Ask for more' })).toBeInTheDocument();
  });

  it('without an agreed rate, hours add nothing until a rate is typed; parts alone may be asked', async () => {
    const user = userEvent.setup();
    const api = askApi();
    render(<AskForMorePanel job={underWay()} api={api} busy={null} act={runner().run} />);
    await user.click(screen.getByRole('button', { name: 'Found more work? Ask for more' }));
    await user.type(screen.getByRole('textbox', { name: 'Extra hours' }), '2');
    await user.type(screen.getByRole('textbox', { name: 'What you found' }), 'Worn brushes');
    expect(screen.getByRole('button', { name: 'Send the request' })).toBeDisabled();
    await user.type(screen.getByRole('textbox', { name: 'Extra parts ($)' }), '40');
    await user.type(screen.getByRole('textbox', { name: 'Of the parts, non-returnable ($)' }), '15');
    await user.click(screen.getByRole('button', { name: 'Send the request' }));
    expect(api.askForMore).toHaveBeenCalledWith('job-1', {
      extraHoursTenths: 20,
      hourlyRateCents: 0,
      extraPartsCents: 4_000,
      nonReturnablePartsCents: 1_500,
      reason: 'Worn brushes',
    });
  });

  it.each([
    ['Extra hours', '1h30', 'Enter hours as one number, such as 1.5 for an hour and a half.'],
    ['Extra hours', '-2', 'Hours cannot be below zero.'],
    ['Extra parts ($)', '12 to 15', 'Enter an amount in dollars, such as 125 or 1,250.50.'],
    ['Your rate per hour ($)', '0', 'Enter an amount above zero.'],
  ])('refuses %s typed as %j under the field, whatever else adds up: %s', async (label, typed, reason) => {
    const user = userEvent.setup();
    const api = askApi();
    render(<AskForMorePanel job={underWay()} api={api} busy={null} act={runner().run} />);
    await user.click(screen.getByRole('button', { name: 'Found more work? Ask for more' }));
    const named = (name: string) => screen.getByRole('textbox', { name });
    await user.type(named('Extra hours'), '2');
    await user.type(named('Your rate per hour ($)'), '100');
    await user.type(named('Extra parts ($)'), '40');
    await user.type(named('What you found'), 'Worn brushes');
    expect(screen.getByRole('button', { name: 'Send the request' })).toBeEnabled();
    await user.clear(named(label));
    await user.type(named(label), typed);
    expect(screen.getByRole('alert')).toHaveTextContent(reason);
    expect(screen.getByRole('button', { name: 'Send the request' })).toBeDisabled();
    expect(api.askForMore).not.toHaveBeenCalled();
  });

  it('shows the open ask while the operator decides, and takes it back', async () => {
    const user = userEvent.setup();
    const api = askApi();
    render(
      <AskForMorePanel
        job={underWay({ priceChanges: [change({})] })}
        api={api}
        busy={null}
        act={runner().run}
      />,
    );
    const asked = screen.getByRole('group', { name: 'You asked for more' });
    expect(asked).toHaveTextContent('$250 more');
    expect(asked).toHaveTextContent('“Solenoid too.”');
    await user.click(within(asked).getByRole('button', { name: 'Take it back' }));
    expect(api.takeBackAsk).toHaveBeenCalledWith('job-1');
  });
});

describe('PriceChangeHistory', () => {
  it('lists the answered and taken-back asks, naming who decided', () => {
    render(
      <PriceChangeHistory
        changes={[
          change({ status: 'APPROVED', decidedBy: 'Omar Haddad' }),
          change({
            id: 'pc-2',
            status: 'WITHDRAWN',
            decidedBy: 'Mia Torres',
            amountCents: 4_000,
            description: '$40.00 parts',
          }),
          change({ id: 'pc-3' }),
        ]}
      />,
    );
    expect(screen.getByText('Price changes (2)')).toBeInTheDocument();
    expect(screen.getByText('+$250 (2 h at $125.00/h) · Approved by Omar Haddad')).toBeInTheDocument();
    expect(screen.getByText('+$40 ($40.00 parts) · Taken back')).toBeInTheDocument();
  });
});

describe('MechanicJobPanel', () => {
  afterEach(() => vi.useRealTimers());

  function panel(job: Job) {
    const { fetch, calls } = routeFetch({
      'PUT /jobs/job-1/eta': ok(null),
      'DELETE /jobs/job-1/eta': ok(null),
    });
    render(<MechanicJobPanel job={job} api={clientFixture(fetch).api} busy={null} act={runner().run} />);
    return calls;
  }

  it('sends the arrival of a chip as now plus its minutes, and clears it', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date('2026-12-16T17:00:00.000Z'));
    const user = userEvent.setup();
    const calls = panel(underWay({ status: 'MATCHED', etaAt: '2026-12-16T17:30:00.000Z' }));
    await user.click(
      within(screen.getByRole('group', { name: 'Arriving in' })).getByRole('button', { name: '1.5 hr' }),
    );
    expect(JSON.parse(calls[0]?.body ?? '{}')).toEqual({
      eta: new Date(Date.parse('2026-12-16T17:00:00.000Z') + 5_400_000).toISOString(),
    });
    await user.click(screen.getByRole('button', { name: 'Clear the ETA' }));
    expect(calls[1]?.method).toBe('DELETE');
  });

  it.each([
    ['a time she told', { etaAt: '2026-12-16T18:00:00.000Z' }, true],
    [
      'the time worked out from her position',
      {
        etaAt: '2026-12-16T17:11:00.000Z',
        mechanicPosition: {
          latitude: 39.65,
          longitude: -104.85,
          at: '2026-12-16T17:00:00.000Z',
          etaAt: '2026-12-16T17:11:00.000Z',
        },
      },
      false,
    ],
    ['no time', { etaAt: null }, false],
  ])('on the way with %s, offers to clear it: %s', (_case, fields, offered) => {
    panel(underWay({ status: 'EN_ROUTE', ...fields }));
    expect(screen.queryByRole('button', { name: 'Clear the ETA' }) !== null).toBe(offered);
  });

  it('keeps the picked-time form open after sending and offers no price change without a budget', async () => {
    const user = userEvent.setup();
    const calls = panel(underWay({ status: 'EN_ROUTE', budgetCents: null }));
    await user.click(screen.getByRole('button', { name: 'Pick a time' }));
    expect(screen.getByRole('button', { name: 'Tell the operator' })).toBeDisabled();
    await user.type(screen.getByLabelText('Arriving at'), '2026-12-16T11:45');
    await user.click(screen.getByRole('button', { name: 'Tell the operator' }));
    expect(JSON.parse(calls[0]?.body ?? '{}')).toEqual({ eta: new Date('2026-12-16T11:45').toISOString() });
    expect(screen.getByLabelText('Arriving at')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Found more work? Ask for more' })).not.toBeInTheDocument();
  });

  it('is not there before the job is matched or after the work', () => {
    const { container } = render(
      <MechanicJobPanel
        job={underWay({ status: 'COMPLETE' })}
        api={clientFixture(routeFetch({}).fetch).api}
        busy={null}
        act={runner().run}
      />,
    );
    expect(container).toBeEmptyDOMElement();
  });

  it.each([
    ['Hangar 4', 'Hangar 4, Centennial'],
    ['Hangar 4, east ramp', 'Hangar 4, east ramp'],
  ])('names the address %s as %s', (address, shown) => {
    expect(addressWithAirport(address, 'Centennial')).toBe(shown);
  });
});

describe('DirectionsButton', () => {
  afterEach(() => vi.restoreAllMocks());
  const to = { point: { latitude: 39.57, longitude: -104.85 }, pinned: true, address: null, airport: 'KAPA' };

  it('opens the one maps app at once, or offers a sheet of several', async () => {
    const user = userEvent.setup();
    const open = vi.spyOn(directions, 'openDirections').mockResolvedValue();
    const choices = vi.spyOn(directions, 'directionsChoicesHere');
    choices.mockReturnValue([{ app: 'google', label: 'Google Maps' }]);
    const { unmount } = render(<DirectionsButton to={to} label="Directions to the aircraft" />);
    await user.click(screen.getByRole('button', { name: 'Directions to the aircraft' }));
    expect(open).toHaveBeenCalledWith('google', to);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    unmount();

    choices.mockReturnValue([
      { app: 'apple', label: 'Apple Maps' },
      { app: 'google', label: 'Google Maps' },
    ]);
    render(<DirectionsButton to={to} label="Directions to the aircraft" />);
    const opener = screen.getByRole('button', { name: 'Directions to the aircraft' });
    await user.click(opener);
    expect(screen.getByRole('button', { name: 'Apple Maps' })).toHaveFocus();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(opener).toHaveFocus();
    await user.click(opener);
    const sheet = screen.getByRole('dialog', { name: 'Open directions in' });
    await user.click(within(sheet).getByRole('button', { name: 'Apple Maps' }));
    expect(open).toHaveBeenLastCalledWith('apple', to);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });
});

describe('RateOperatorForm', () => {
  it('sends the stars and the words as typed', async () => {
    const user = userEvent.setup();
    const api = {
      rateOperator: vi.fn((_id: string, _rating: number, _comment: string) => Promise.resolve()),
    };
    const { run, notices } = runner();
    render(<RateOperatorForm job={underWay({ status: 'COMPLETE' })} api={api} busy={null} act={run} />);
    expect(screen.getByRole('button', { name: 'Rate the operator' })).toHaveAccessibleDescription(
      'Choose the stars to rate the operator.',
    );
    await user.click(screen.getByRole('button', { name: 'Rate the operator' }));
    expect(api.rateOperator).not.toHaveBeenCalled();
    await user.click(screen.getByRole('radio', { name: '4 stars' }));
    expect(screen.getAllByRole('radio').filter((star) => star.classList.contains('on'))).toHaveLength(4);
    await user.type(screen.getByRole('textbox'), ' Paid late ');
    await user.click(screen.getByRole('button', { name: 'Rate the operator' }));
    expect(api.rateOperator).toHaveBeenCalledWith('job-1', 4, ' Paid late ');
    expect(notices).toEqual([
      "Thanks. Other mechanics see the operator's average, never your name or comment.",
    ]);
  });
});

describe('the job page runner', () => {
  it('sends nothing for a second act while one is under way', async () => {
    const load = vi.fn(() => Promise.resolve());
    const { result } = renderHook(() => useJobActRunner(load));
    let finish!: () => void;
    const first = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const second = vi.fn(() => Promise.resolve());
    let running!: Promise<void>;
    act(() => {
      running = result.current.act('enroute', first, 'offline');
      void result.current.act('enroute', second, 'offline');
    });
    expect(result.current.busy).toBe('enroute');
    await act(async () => {
      finish();
      await running;
    });
    expect(first).toHaveBeenCalledOnce();
    expect(second).not.toHaveBeenCalled();
    expect(result.current.busy).toBeNull();
    await act(() => result.current.act('eta', second, 'offline'));
    expect(second).toHaveBeenCalledOnce();
  });
});
