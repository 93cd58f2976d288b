import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { dataResponse, errorResponse } from '../../../test/fakeFetch';
import { deferred } from '../../../test/deferred';
import { clientFixture, mechanicMeFixture } from '../../../test/fixtures';
import { ok, routeFetch } from '../../../test/routeFetch';
import type { FakeAnswer } from '../../../test/fakeFetch';
import { AvailabilitySettings } from './AvailabilitySettings';
import { InsuranceSettings } from './InsuranceSettings';
import { JobAlertsSettings } from './JobAlertsSettings';
import { hourLabel } from './notifyPrefs';
import { RatingsSettings } from './RatingsSettings';
import { WorkChoicesSettings } from './WorkChoicesSettings';
import { WorkingFromSettings } from './WorkingFromSettings';
import { WorkPage } from './WorkPage';
import { confirmation } from '../../../test/confirmDialog';

const fix = vi.hoisted(() => ({ answer: null as unknown }));
vi.mock('../../core/location/devicePosition', async (original) => ({
  ...(await original<typeof import('../../core/location/devicePosition')>()),
  oneGoodFix: () => Promise.resolve(fix.answer),
}));

afterEach(() => vi.restoreAllMocks());

const PREFS = { notify: true, quietHours: null, note: 'Grounded aircraft still reach you.' };
const body = (request: { body?: string }) => JSON.parse(request.body ?? '{}') as Record<string, unknown>;

describe('job alerts', () => {
  it('turns quiet hours on as 22 to 6 in this zone and shows the hours by the locale', async () => {
    const { fetch, calls } = routeFetch({
      'GET /me/notifications': ok(PREFS),
      'PUT /me/notifications': (r) => dataResponse({ ...body(r), note: PREFS.note }),
    });
    render(<JobAlertsSettings api={clientFixture(fetch).api} onOpenJob={() => {}} />);
    await userEvent.click(await screen.findByLabelText('Quiet hours'));
    const sent = calls.find((c) => c.method === 'PUT');
    expect(body(sent!)).toEqual({
      notify: true,
      quietHours: { start: 22, end: 6, timeZone: 'America/Denver' },
    });
    expect(hourLabel(22)).toBe('10:00 PM');
    expect((screen.getByLabelText('From') as HTMLSelectElement).selectedOptions[0]!.textContent).toBe(
      '10:00 PM',
    );
  });

  it('notes hours set in another zone until an hour is changed, which moves them to this one', async () => {
    const chicago = { ...PREFS, quietHours: { start: 21, end: 5, timeZone: 'America/Chicago' } };
    const { fetch, calls } = routeFetch({
      'GET /me/notifications': ok(chicago),
      'PUT /me/notifications': (r) => dataResponse(body(r)),
    });
    render(<JobAlertsSettings api={clientFixture(fetch).api} onOpenJob={() => {}} />);
    const note = "Set in America/Chicago time. Change either hour to use this device's zone.";
    expect(await screen.findByText(note)).toBeTruthy();
    // The e-mail box keeps the hours in their own zone.
    await userEvent.click(screen.getByLabelText('Also email me about new jobs'));
    expect(body(calls.at(-1)!).quietHours).toEqual(chicago.quietHours);
    await userEvent.selectOptions(screen.getByLabelText('Until'), '6');
    expect(body(calls.at(-1)!).quietHours).toEqual({ start: 21, end: 6, timeZone: 'America/Denver' });
    await waitFor(() => expect(screen.queryByText(note)).toBeNull());
  });

  it('unticks a box again and says why when the save fails', async () => {
    const { fetch } = routeFetch({
      'GET /me/notifications': ok(PREFS),
      'PUT /me/notifications': () => errorResponse(503, 'internal', 'The service is down for a minute.'),
    });
    render(<JobAlertsSettings api={clientFixture(fetch).api} onOpenJob={() => {}} />);
    const box = (await screen.findByLabelText('Quiet hours')) as HTMLInputElement;
    await userEvent.click(box);
    expect(await screen.findByRole('alert')).toBeTruthy();
    expect(box.checked).toBe(false);
  });

  it('keeps a later change that went through when an earlier one fails after it', async () => {
    const answers: ReturnType<typeof deferred<FakeAnswer>>[] = [];
    const { fetch } = routeFetch({
      'GET /me/notifications': ok(PREFS),
      'PUT /me/notifications': () => {
        const answer = deferred<FakeAnswer>();
        answers.push(answer);
        return answer.promise;
      },
    });
    const { api } = clientFixture(fetch);
    const send = api.setNotifyPrefs.bind(api);
    const sends: Promise<unknown>[] = [];
    vi.spyOn(api, 'setNotifyPrefs').mockImplementation((prefs) => {
      const sent = send(prefs);
      sends.push(sent);
      return sent;
    });
    render(<JobAlertsSettings api={api} onOpenJob={() => {}} />);
    const email = (await screen.findByLabelText('Also email me about new jobs')) as HTMLInputElement;
    await userEvent.click(email);
    await userEvent.click(screen.getByLabelText('Quiet hours'));
    await waitFor(() => expect(answers).toHaveLength(2));
    const later = { notify: false, quietHours: { start: 22, end: 6, timeZone: 'America/Denver' } };
    answers[1]!.resolve(dataResponse(later));
    await waitFor(() => expect(screen.getByLabelText('From')).toBeTruthy());
    answers[0]!.resolve(errorResponse(503, 'internal', 'The service is down for a minute.'));
    await expect(sends[0]).rejects.toThrow();
    await act(async () => {});
    expect(email.checked).toBe(false);
    expect((screen.getByLabelText('Quiet hours') as HTMLInputElement).checked).toBe(true);
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('job alert preferences while they load', () => {
  it('shows Loading… until the answer and says so when the load fails', async () => {
    const answer = deferred<FakeAnswer>();
    const { fetch } = routeFetch({ 'GET /me/notifications': () => answer.promise });
    render(<JobAlertsSettings api={clientFixture(fetch).api} onOpenJob={() => {}} />);
    expect(screen.getByText('Loading…')).toBeTruthy();
    answer.resolve(errorResponse(503, 'internal', 'The service is down for a minute.'));
    expect(
      await screen.findByText('This could not be loaded just now. Check your connection and open it again.'),
    ).toBeTruthy();
    expect(screen.queryByLabelText('Quiet hours')).toBeNull();
  });
});

describe('duty', () => {
  it('lets a mechanic still being checked switch duty, and says when alerts start', async () => {
    const { fetch, calls } = routeFetch({ 'PUT /me/availability': ok({ isAvailable: false }) });
    const me = mechanicMeFixture({ isAvailable: true, verificationStatus: 'PENDING' });
    const onMeChanged = vi.fn();
    render(<AvailabilitySettings api={clientFixture(fetch).api} me={me} onMeChanged={onMeChanged} />);
    expect(screen.getByText('Job alerts start once your certificate is verified.')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Go off duty' }));
    expect(body(calls[0]!)).toEqual({ available: false });
    await waitFor(() => expect(onMeChanged).toHaveBeenCalled());
    expect(onMeChanged.mock.calls[0]![0].mechanic.isAvailable).toBe(false);
  });
});

describe('the work page', () => {
  const WORKING_FROM = {
    title: 'Where you get jobs',
    workingFrom: null,
    homeBase: 'KAPA',
    alertsAround: 'KAPA',
  };

  it('shows no section the service has nothing set up for', async () => {
    const { fetch } = routeFetch({ 'GET /me/working-from': ok(WORKING_FROM) });
    render(<WorkPage api={clientFixture(fetch).api} me={mechanicMeFixture()} onMeChanged={() => {}} />);
    expect(await screen.findByRole('button', { name: 'Use where I am now' })).toBeTruthy();
    await waitFor(() => expect(screen.queryByText('Loading…')).toBeNull());
    expect(screen.queryByRole('heading', { name: 'Work you take' })).toBeNull();
    expect(screen.queryByRole('heading', { name: 'Part 135, Part 121 and air tour work' })).toBeNull();
  });

  it('says so when no known airport is near, with no buttons', async () => {
    fix.answer = { ok: true, fix: { latitude: 45.04, longitude: -120.02, accuracyM: 20, at: 0 } };
    const { fetch, calls } = routeFetch({
      'GET /me/working-from': (r) =>
        r.url.includes('near=') ? dataResponse({ nearest: [] }) : dataResponse(WORKING_FROM),
    });
    render(
      <WorkingFromSettings api={clientFixture(fetch).api} radius={100} onMoved={() => Promise.resolve()} />,
    );
    await userEvent.click(await screen.findByRole('button', { name: 'Use where I am now' }));
    expect(
      await screen.findByText('No airport we know is near you. Type the one you are working from below.'),
    ).toBeTruthy();
    expect(calls.at(-1)!.url).toContain('near=45.0%2C-120.0');
    expect(screen.queryByRole('group', { name: 'Airports near you' })).toBeNull();
  });

  it('sends the distance as typed and shows the service refusal of an unreadable one', async () => {
    const { fetch, calls } = routeFetch({
      'GET /me/working-from': ok(WORKING_FROM),
      'PATCH /me': (r) =>
        body(r).serviceRadius === '100 miles'
          ? new Response(null, { status: 204 })
          : errorResponse(400, 'invalid_request', 'Some fields need attention.', {
              serviceRadius: 'Enter miles.',
            }),
    });
    const onMoved = vi.fn(() => Promise.resolve());
    render(<WorkingFromSettings api={clientFixture(fetch).api} radius={100} onMoved={onMoved} />);
    const distance = await screen.findByLabelText(/^How far you travel/);
    await userEvent.clear(distance);
    await userEvent.type(distance, '100 miles');
    await userEvent.click(screen.getByRole('button', { name: 'Save distance' }));
    expect(await screen.findByText('Saved. You are told about jobs within 100 miles of KAPA.')).toBeTruthy();
    expect(body(calls.at(-1)!)).toEqual({ serviceRadius: '100 miles' });
    expect(onMoved).toHaveBeenCalled();
    await userEvent.clear(distance);
    await userEvent.type(distance, 'far');
    await userEvent.click(screen.getByRole('button', { name: 'Save distance' }));
    expect(await screen.findByText('Enter miles.')).toBeTruthy();
  });

  it('puts a refusal of the makes under its field and sends the makes split', async () => {
    const { fetch, calls } = routeFetch({
      'GET /me/work': ok({
        classes: [],
        makes: ['Cessna'],
        avionicsOnly: false,
        options: { classes: [{ id: 'JET', label: 'Jet' }] },
      }),
      'PUT /me/work': () =>
        errorResponse(400, 'invalid_request', 'Some fields need attention.', { makes: 'Too long.' }),
    });
    render(<WorkChoicesSettings api={clientFixture(fetch).api} />);
    const makes = await screen.findByLabelText(/^Makes/);
    expect((makes as HTMLInputElement).value).toBe('Cessna');
    await userEvent.type(makes, ',  piper ,,');
    await userEvent.click(screen.getByLabelText('Jet'));
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(await screen.findByText('Too long.')).toBeTruthy();
    expect(body(calls.at(-1)!)).toEqual({
      classes: ['JET'],
      makes: ['Cessna', 'piper'],
      avionicsOnly: false,
    });
  });

  it('shows what the service kept after a save, not what was typed', async () => {
    const { fetch } = routeFetch({
      'GET /me/work': ok({
        classes: [],
        makes: [],
        avionicsOnly: false,
        options: { classes: [{ id: 'JET', label: 'Jet' }] },
      }),
      'PUT /me/work': ok({
        classes: ['JET'],
        makes: ['Cessna', 'Piper'],
        avionicsOnly: true,
        options: { classes: [{ id: 'JET', label: 'Jet' }] },
        summary: 'You are offered jet work on Cessna and Piper aircraft.',
      }),
    });
    render(<WorkChoicesSettings api={clientFixture(fetch).api} />);
    await userEvent.type(await screen.findByLabelText(/^Makes/), 'cessna, piper');
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(
      await screen.findByText('Saved. You are offered jet work on Cessna and Piper aircraft.'),
    ).toBeTruthy();
    expect((screen.getByLabelText(/^Makes/) as HTMLInputElement).value).toBe('Cessna, Piper');
    expect((screen.getByLabelText('Jet') as HTMLInputElement).checked).toBe(true);
    expect((screen.getByLabelText('Avionics work only') as HTMLInputElement).checked).toBe(true);
  });
});

describe('ratings', () => {
  it('starts the form from what waits on dispatch and offers to send it again', async () => {
    const { fetch } = routeFetch({
      'GET /me/ratings': ok({
        onFile: { airframe: true, powerplant: false, ia: false, iaValidUntil: '2027-03-31' },
        asked: { airframe: true, powerplant: true, ia: false, note: 'Issued in May' },
        maxNote: 500,
      }),
    });
    render(<RatingsSettings api={clientFixture(fetch).api} />);
    expect(await screen.findByText('IA valid to Mar 31, 2027')).toBeTruthy();
    expect(screen.getByText('Airframe, Powerplant')).toBeTruthy();
    expect((screen.getByLabelText('Powerplant') as HTMLInputElement).checked).toBe(true);
    expect(screen.getByRole('button', { name: 'Send the change again' })).toBeTruthy();
  });
});

describe('insurance', () => {
  const COVERED = {
    status: 'COVERED',
    carrier: 'Avemco',
    policyNumber: 'AV-1',
    expiresOn: '2027-06-30',
    notes: null,
  };

  it('removes the policy after asking, showing none on file', async () => {
    const { fetch, calls } = routeFetch({
      'GET /me/insurance': ok({ insurance: COVERED }),
      'PUT /me/insurance': ok({ insurance: null }),
    });
    render(<InsuranceSettings api={clientFixture(fetch).api} />);
    expect(await screen.findByText('On file: Avemco, valid to Jun 30, 2027.')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Remove' }));
    await userEvent.click(
      confirmation('Remove the insurance on file? Operators will see none recorded.').yes,
    );
    expect(await screen.findByText('Removed.')).toBeTruthy();
    expect(screen.getByText('None on file.')).toBeTruthy();
    expect(body(calls.at(-1)!)).toEqual({
      insuranceCarrier: '',
      insurancePolicyNumber: '',
      insuranceExpiresAt: '',
      insuranceNotes: '',
    });
  });

  it('names no expiry date for a covered policy given without one', async () => {
    const { fetch } = routeFetch({ 'GET /me/insurance': ok({ insurance: { ...COVERED, expiresOn: null } }) });
    render(<InsuranceSettings api={clientFixture(fetch).api} />);
    expect(await screen.findByText('On file: Avemco, with no expiry date.')).toBeTruthy();
  });

  it('shows an expired policy in the error colour and field refusals under their fields', async () => {
    const { fetch } = routeFetch({
      'GET /me/insurance': ok({ insurance: { ...COVERED, status: 'EXPIRED' } }),
      'PUT /me/insurance': () =>
        errorResponse(400, 'invalid_request', 'Some fields need attention.', {
          insuranceExpiresAt: 'That date has passed.',
        }),
    });
    render(<InsuranceSettings api={clientFixture(fetch).api} />);
    const line = await screen.findByText(/has expired/);
    expect(line.className).toContain('error');
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    const field = screen.getByLabelText(/^Expires/).closest<HTMLElement>('div.field')!;
    expect(await within(field).findByText('That date has passed.')).toBeTruthy();
    // The refusal describes the field without becoming part of its name.
    expect(screen.getByLabelText('Expires')).toHaveAccessibleDescription('That date has passed.');
  });
});
