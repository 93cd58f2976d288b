import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakePageGeolocation, rawPosition } from '../../../test/fakeGeolocation';
import { clientFixture, jobFixture } from '../../../test/fixtures';
import { ok, routeFetch } from '../../../test/routeFetch';
import { destinationPoint } from '../../ui/map/mapMath';
import type { Job } from '../../core/api/records/job';
import { useJobActRunner, type JobAct } from '../page/jobAct';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { NextStepPanel, paymentLine } from './NextStepPanel';

const AIRCRAFT = { latitude: 39.5701, longitude: -104.8493 };
const away = (metres: number, accuracy: number | null = 20) => {
  const p = destinationPoint(AIRCRAFT, metres / 1609.344, 0);
  return rawPosition(p.latitude, p.longitude, accuracy);
};

function setPermission(state: PermissionState): () => void {
  const had = Object.getOwnPropertyDescriptor(navigator, 'permissions');
  Object.defineProperty(navigator, 'permissions', {
    value: { query: () => Promise.resolve({ state }) },
    configurable: true,
  });
  return () => {
    if (had) Object.defineProperty(navigator, 'permissions', had);
    else delete (navigator as unknown as Record<string, unknown>).permissions;
  };
}

function renderPanel(job: Job, busy: string | null = null) {
  const { fetch, calls } = routeFetch({ 'POST /jobs/job-1/progress': ok(null) });
  const { api } = clientFixture(fetch);
  const run: JobAct = async (_name, action) => {
    await action();
  };
  const panel = (busyNow: string | null) => (
    <NextStepPanel job={job} api={api} busy={busyNow} act={run} onCloseOut={() => {}} />
  );
  const { rerender } = render(panel(busy));
  return Object.assign(calls, { setBusy: (busyNow: string | null) => rerender(panel(busyNow)) });
}

describe('NextStepPanel', () => {
  let page: FakePageGeolocation;
  let restore: (() => void)[];
  beforeEach(() => {
    page = new FakePageGeolocation();
    restore = [page.install()];
  });
  afterEach(() => restore.forEach((undo) => undo()));

  it('waits for the next fix when the mechanic moves off while another action runs', async () => {
    restore.push(setPermission('granted'));
    const calls = renderPanel(jobFixture({ status: 'MATCHED', viewerRole: 'MECHANIC' }), 'eta');
    await waitFor(() => expect(page.live).toHaveLength(1));
    await act(async () => page.emit(away(5_000)));
    await act(async () => page.emit(away(5_500)));
    expect(calls).toHaveLength(0);
    expect(
      screen.queryByText("You're moving, so we marked you on the way and told the operator."),
    ).not.toBeInTheDocument();
    calls.setBusy(null);
    await act(async () => page.emit(away(5_600)));
    expect(
      await screen.findByText("You're moving, so we marked you on the way and told the operator."),
    ).toBeInTheDocument();
    expect(calls.map((c) => JSON.parse(c.body ?? '{}'))).toEqual([{ status: 'EN_ROUTE' }]);
  });

  it('marks a matched mechanic on the way once the device has moved 400 m from its first good fix', async () => {
    restore.push(setPermission('granted'));
    const calls = renderPanel(jobFixture({ status: 'MATCHED', viewerRole: 'MECHANIC' }));
    await waitFor(() => expect(page.live).toHaveLength(1));
    await act(async () => page.emit(away(5_000, 150))); // too rough to start from
    await act(async () => page.emit(away(5_000)));
    await act(async () => page.emit(away(5_390)));
    await act(async () => page.emit(away(4_000, 101))); // far, but too rough
    expect(calls).toHaveLength(0);
    await act(async () => page.emit(away(5_420, null)));
    expect(
      await screen.findByText("You're moving, so we marked you on the way and told the operator."),
    ).toBeInTheDocument();
    expect(calls.map((c) => JSON.parse(c.body ?? '{}'))).toEqual([{ status: 'EN_ROUTE' }]);
    expect(page.live).toHaveLength(0);
  });

  it('never watches, nor asks, when location is not already allowed', async () => {
    restore.push(setPermission('prompt'));
    renderPanel(jobFixture({ status: 'MATCHED', viewerRole: 'MECHANIC' }));
    await act(async () => undefined);
    expect(page.watches.size).toBe(0);
  });

  it('highlights the step at the aircraft once a good fix is within 1,500 m, sending nothing', async () => {
    restore.push(setPermission('granted'));
    const calls = renderPanel(
      jobFixture({ status: 'EN_ROUTE', viewerRole: 'MECHANIC', aircraftLocation: AIRCRAFT }),
    );
    await waitFor(() => expect(page.live).toHaveLength(1));
    await act(async () => page.emit(away(2_000)));
    await act(async () => page.emit(away(1_000, 250)));
    expect(screen.queryByText(/^You're at KAPA/)).not.toBeInTheDocument();
    await act(async () => page.emit(away(1_400, 150)));
    expect(await screen.findByText("You're at KAPA. At the aircraft?")).toBeInTheDocument();
    expect(screen.getByRole('button', { name: "I'm at the aircraft" })).toHaveClass('is-arrived');
    expect(calls).toHaveLength(0);
  });

  it('says at once that it looks for the position, then once, in a region already read, why work did not start', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    restore.push(() => vi.useRealTimers());
    const { fetch, calls } = routeFetch({ 'POST /jobs/job-1/progress': ok(null) });
    const { api } = clientFixture(fetch);
    const job = jobFixture({ status: 'EN_ROUTE', viewerRole: 'MECHANIC', aircraftLocation: AIRCRAFT });
    function Page() {
      const { act: run, busy, notice, outcomeId } = useJobActRunner(() => Promise.resolve());
      return (
        <>
          <OutcomeLine text={notice} id={outcomeId} />
          <NextStepPanel job={job} api={api} busy={busy} act={run} onCloseOut={() => {}} />
        </>
      );
    }
    render(<Page />);
    const [outcome, finding] = screen.getAllByRole('status');
    expect(outcome).toBeEmptyDOMElement();
    expect(finding).toBeEmptyDOMElement();
    const button = screen.getByRole('button', { name: "I'm at the aircraft" });
    button.focus();
    await act(async () => fireEvent.click(button));
    expect(finding).toHaveTextContent(/^Finding you…$/);
    expect(outcome).toBeEmptyDOMElement();
    await act(async () => vi.advanceTimersByTimeAsync(14_999));
    expect(outcome).toBeEmptyDOMElement();
    await act(async () => vi.advanceTimersByTimeAsync(1));
    expect(outcome).toHaveTextContent(
      "This device could not find its location. Starting work needs your location, once, to show the operator you're at the aircraft.",
    );
    expect(finding).toBeEmptyDOMElement();
    expect(screen.queryByRole('alert')).toBeNull();
    // The button is where the mechanic tries again.
    expect(screen.getByRole('button', { name: "I'm at the aircraft" })).toHaveFocus();
    expect(calls).toHaveLength(0);
  });

  it.each([
    ['PAID', false, 'Paid. Your share is held for you'],
    ['PAID', true, 'Paid. Your share is on its way'],
    ['REFUNDED', null, 'This payment was refunded to the operator.'],
    ['UNPAID', null, 'Not paid yet.'],
  ] as const)('after close-out, %s (payout sent %s) reads "%s…"', (paymentStatus, payoutSent, start) => {
    expect(paymentLine({ paymentStatus, payoutSent })).toMatch(new RegExp(`^${start.replace('.', '\\.')}`));
  });
});
