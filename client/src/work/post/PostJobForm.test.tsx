import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../core/api/apiError';
import { POST_CONTACT_KEY } from '../../core/stores/storageKeys';
import { installFakeMapLibrary, FakeMap } from '../../../test/fakeMapLibrary';
import { noMechanicsNearText } from './jobForm';
import { PostJobForm, type PostFormApi } from './PostJobForm';

interface Call {
  method: string;
  arg: unknown;
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
}

const FEES = { HELICOPTER: 12, JET: 8, TURBOPROP: 9, PISTON_TWIN: 10, PISTON_SINGLE: 10, OTHER: 10 };
const ME = {
  user: { role: 'OPERATOR', email: 'omar@q.test', fullName: 'Omar Haddad' },
  mechanic: null,
};

function fakeApi() {
  const calls: Call[] = [];
  const held =
    (method: string) =>
    // Each test answers the call itself, with what the service would (or would not) send.
    (arg?: unknown): Promise<never> =>
      new Promise((resolve, reject) =>
        calls.push({ method, arg, resolve: resolve as (value: unknown) => void, reject }),
      );
  const api: PostFormApi = {
    serviceFees: vi.fn(() => Promise.resolve(FEES)),
    searchAirports: vi.fn(() => new Promise<never>(() => {})),
    airportPoint: vi.fn(held('airportPoint')),
    mechanicsNear: vi.fn(held('mechanicsNear')),
    lookupAircraft: vi.fn(held('lookupAircraft')),
    postJob: vi.fn(held('postJob')),
  };
  const callsOf = (method: string) => calls.filter((c) => c.method === method);
  return { api, calls, callsOf };
}

const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const settle = () =>
  act(async () => {
    for (let i = 0; i < 6; i++) await Promise.resolve();
  });
const answer = async (call: Call, value: unknown) => {
  await act(async () => call.resolve(value));
};
/** A field by its label: the label holds the field's hint or error too, so it begins with it. */
const labelled = (label: string) =>
  screen.getByLabelText(new RegExp(`^${label.replace(/[()?]/g, '\\$&')}`), {
    selector: 'input,textarea,select',
  });
const typeIn = (label: string, text: string) =>
  fireEvent.change(labelled(label), { target: { value: text } });
const airport = (text: string) => fireEvent.change(labelled('Airport'), { target: { value: text } });
const submit = () => fireEvent.click(screen.getByRole('button', { name: 'Post to the board' }));

function renderForm(over: Partial<Parameters<typeof PostJobForm>[0]> = {}) {
  const fake = fakeApi();
  const onPosted = vi.fn();
  const opened: string[] = [];
  const openAddress = vi.fn(async (url: string) => {
    opened.push(url);
  });
  render(
    <PostJobForm
      api={fake.api}
      me={ME}
      onBack={() => {}}
      onPosted={onPosted}
      openAddress={openAddress}
      {...over}
    />,
  );
  return { ...fake, onPosted, openAddress, opened };
}

describe('PostJobForm', () => {
  let maps: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    vi.useFakeTimers();
    maps = installFakeMapLibrary();
    Element.prototype.scrollIntoView = vi.fn();
  });
  afterEach(() => {
    maps.restore();
    vi.useRealTimers();
  });

  it('starts from the account and the remembered contact, in the order of the form', async () => {
    localStorage.setItem(
      POST_CONTACT_KEY,
      JSON.stringify({ contactPhone: '303 555 0199', operatorName: 'FRC' }),
    );
    renderForm();
    await settle();
    expect(labelled('Contact name')).toHaveValue('Omar Haddad');
    expect(labelled('Contact email')).toHaveValue('omar@q.test');
    expect(labelled('Contact phone')).toHaveValue('303 555 0199');
    expect(labelled('Operator or company (optional)')).toHaveValue('FRC');
    expect(screen.getByRole('radio', { name: /Grounded now/ })).toBeChecked();
    expect(screen.queryByText('Text me updates about this job')).toBeNull();
    expect(
      screen.getByText('Choose the airport above, then drop a pin on the aircraft.'),
    ).toBeInTheDocument();
    const labels = [...document.querySelectorAll('.field-label')].map((el) => el.textContent);
    expect(labels.slice(0, 4)).toEqual(['Tail number', 'Airport', 'Aircraft type', "What's wrong?"]);
  });

  it('asks nothing for two letters; three ask the point at 400 ms and the mechanics near at 500 ms', async () => {
    const { callsOf } = renderForm();
    airport('KA');
    await wait(1000);
    expect(callsOf('airportPoint')).toHaveLength(0);
    airport('apa');
    await wait(399);
    expect(callsOf('airportPoint')).toHaveLength(0);
    await wait(1);
    expect(callsOf('airportPoint').map((c) => c.arg)).toEqual(['APA']);
    expect(callsOf('mechanicsNear')).toHaveLength(0);
    await wait(100);
    expect(callsOf('mechanicsNear').map((c) => c.arg)).toEqual(['APA']);
    for (const text of ['K APA', '-APA']) {
      airport(text);
      await wait(600);
    }
    expect(callsOf('airportPoint').map((c) => c.arg)).toEqual(['APA', 'K APA', '-APA']);
    expect(callsOf('mechanicsNear')).toHaveLength(1);
  });

  it('drops an answer for an older code: a late point never overwrites a newer one', async () => {
    const { callsOf } = renderForm();
    airport('KAPA');
    await wait(400);
    airport('KBJC');
    await wait(400);
    const [kapa, kbjc] = callsOf('airportPoint');
    await answer(kbjc, { latitude: 39.9088, longitude: -105.1172 });
    await settle();
    await answer(kapa, { latitude: 39.5701, longitude: -104.8493 });
    await settle();
    const map = FakeMap.instances.at(-1)!;
    expect(map.options.center).toEqual([-105.1172, 39.9088]);
    expect(map.markers[0].lngLat).toEqual([-105.1172, 39.9088]);
    expect(map.camera).toEqual([]);
  });

  it('hints that no mechanic has joined only for the code answered', async () => {
    const { callsOf } = renderForm();
    airport('KASE');
    await wait(500);
    await answer(callsOf('mechanicsNear')[0], { ident: 'KASE', mechanicsNear: 0 });
    expect(screen.getByText(noMechanicsNearText('KASE'))).toBeInTheDocument();
    airport('KAPA');
    expect(screen.queryByText(noMechanicsNearText('KASE'))).toBeNull();
    await wait(500);
    await answer(callsOf('mechanicsNear')[1], { ident: 'KAPA', mechanicsNear: 3 });
    expect(screen.queryByText(/No mechanics have joined/)).toBeNull();
  });

  it('asks the registry for the registration and fills an empty aircraft type, never a typed one', async () => {
    const { callsOf } = renderForm();
    typeIn('Tail number', 'n-12 345');
    await wait(499);
    expect(callsOf('lookupAircraft')).toHaveLength(0);
    await wait(1);
    expect(callsOf('lookupAircraft').map((c) => c.arg)).toEqual(['12345']);
    const record = { tail: 'N12345', make: 'Beechcraft', model: 'A36', year: 2004, engine: 'IO-550-B' };
    await answer(callsOf('lookupAircraft')[0], record);
    expect(labelled('Aircraft type')).toHaveValue('Beechcraft A36');
    expect(
      screen.getByText(
        `FAA registry: Beechcraft A36 · 2004 · IO-550-B. From the FAA aircraft registry. If it does not match the aircraft on the ramp, say what is actually there.`,
      ),
    ).toBeInTheDocument();

    typeIn('Aircraft type', 'Bonanza A36TC');
    typeIn('Tail number', 'N12346');
    await wait(500);
    await answer(callsOf('lookupAircraft')[1], { ...record, tail: 'N12346' });
    expect(labelled('Aircraft type')).toHaveValue('Bonanza A36TC');
    // A 404 is no record: the hint goes.
    typeIn('Tail number', 'N9');
    await wait(500);
    await answer(callsOf('lookupAircraft')[2], null);
    expect(screen.queryByText(/FAA registry:/)).toBeNull();
  });

  it.each([
    ['Grounded now', 'AOG. The aircraft cannot move.'],
    ['Within 24 hours', 'Flying tomorrow, needs looking at today.'],
    ['Scheduling ahead', 'An annual, a 100-hour, planned work. You pick the days.'],
  ])('names the urgency %s by its label alone and reads its hint as the description', async (name, hint) => {
    renderForm();
    await settle();
    const radio = within(screen.getByRole('group', { name: 'How urgent?' })).getByRole('radio', { name });
    expect(radio).toHaveAccessibleName(name);
    expect(radio).toHaveAccessibleDescription(hint);
  });

  it('asks for a budget when the first mechanic is chosen without one, and totals it with the fee', async () => {
    renderForm();
    await settle();
    const first = screen.getByRole('radio', { name: /The first qualified mechanic to accept/ });
    const choose = screen.getByRole('radio', { name: /Let me choose/ });
    expect(choose).toBeChecked();
    expect(first).toHaveAttribute('aria-describedby', 'first-needs-budget');
    fireEvent.click(first);
    expect(
      screen.getByText('Enter a budget for the first mechanic to accept it at that price.'),
    ).toBeInTheDocument();
    expect(labelled('Budget (optional, USD)')).toHaveFocus();
    expect(choose).toBeChecked();
    typeIn('Aircraft type', 'Cessna 172S');
    typeIn('Budget (optional, USD)', '450');
    expect(first).toBeChecked();
    expect(first).not.toHaveAttribute('aria-describedby');
    expect(
      screen.getByText(/^You'll pay \$495\.00 in all, our service fee included\. Leave it blank/),
    ).toBeInTheDocument();
    fireEvent.click(choose);
    expect(choose).toBeChecked();
  });

  it('stops a Part 135 post at the seat question, then at supervision, before anything is sent', async () => {
    const { api } = renderForm();
    fireEvent.click(screen.getByRole('checkbox', { name: /flown under Part 135/ }));
    submit();
    expect(screen.getByText('Say how many passenger seats the aircraft has.')).toBeInTheDocument();
    expect(
      screen.getByText('Some fields need fixing. Look at Passenger seats, not counting pilot seats.'),
    ).toBeInTheDocument();
    fireEvent.change(labelled('Passenger seats, not counting pilot seats'), {
      target: { value: 'TEN_OR_MORE' },
    });
    expect(screen.queryByText('Say how many passenger seats the aircraft has.')).toBeNull();
    expect(screen.getByRole('checkbox', { name: /Emergency maintenance/ })).toBeInTheDocument();
    submit();
    expect(
      screen.getByText(
        'This aircraft is maintained under your own program, so an outside mechanic can only work under your manual and supervision. Confirm that to post, or call our dispatch desk.',
      ),
    ).toBeInTheDocument();
    expect(api.postJob).not.toHaveBeenCalled();
    // Airline work: no seat question, supervision demanded, no emergency maintenance.
    fireEvent.change(labelled('Which one?'), { target: { value: 'PART_121' } });
    expect(screen.queryByRole('combobox', { name: /^Passenger seats/ })).toBeNull();
    expect(screen.queryByRole('checkbox', { name: /Emergency maintenance/ })).toBeNull();
    fireEvent.change(labelled('Which one?'), { target: { value: 'AIR_TOUR' } });
    expect(screen.queryByRole('checkbox', { name: /our supervision/ })).toBeNull();
  });

  it("after a refusal puts the focus on the first field in error, and a field's message goes once it changes", async () => {
    const { callsOf } = renderForm();
    const scrolled = vi.spyOn(HTMLElement.prototype, 'scrollIntoView').mockImplementation(() => {});
    submit();
    await act(async () =>
      callsOf('postJob')[0].reject(
        new ApiError('invalid_request', 'Some fields need attention.', 400, {
          tailNumber: 'Enter the tail number.',
          aircraftMakeModel: 'Enter the aircraft type.',
        }),
      ),
    );
    await settle();
    expect(
      screen.getByText('Some fields need fixing. Look at Tail number; Aircraft type.'),
    ).toBeInTheDocument();
    const tail = labelled('Tail number');
    expect(tail).toHaveFocus();
    expect(scrolled.mock.contexts).toContain(tail);
    typeIn('Tail number', 'N512QV');
    expect(tail).not.toHaveAttribute('aria-invalid');
    expect(screen.queryByText('Enter the tail number.')).toBeNull();
    expect(screen.getByText('Enter the aircraft type.')).toBeInTheDocument();
  });

  it.each([
    [
      'urgency',
      'Choose how urgent it is.',
      'How urgent?',
      () => within(screen.getByRole('group', { name: 'How urgent?' })).getByRole('radio', { checked: true }),
    ],
    [
      'certifications',
      'Choose at most three certifications.',
      'Certifications needed',
      () => within(screen.getByRole('group', { name: 'Certifications needed' })).getAllByRole('checkbox')[0],
    ],
  ])(
    'marks the %s group invalid when a refusal names only it, and puts the focus in the group',
    async (field, message, legend, control) => {
      const { callsOf } = renderForm();
      vi.spyOn(HTMLElement.prototype, 'scrollIntoView').mockImplementation(() => {});
      submit();
      await act(async () =>
        callsOf('postJob')[0].reject(
          new ApiError('invalid_request', 'Some fields need attention.', 400, { [field]: message }),
        ),
      );
      await settle();
      const group = screen.getByRole('group', { name: legend });
      expect(group).toHaveAttribute('aria-invalid', 'true');
      expect(group).toHaveAccessibleDescription(expect.stringContaining(message));
      expect(group).toContainElement(control());
      expect(control()).toHaveFocus();
    },
  );

  it('refuses a first day that has passed under its field', async () => {
    const { api } = renderForm();
    fireEvent.click(screen.getByRole('radio', { name: /Scheduling ahead/ }));
    typeIn('First day that works', '2020-01-01');
    submit();
    expect(screen.getByText('That day has passed. Choose today or a later day.')).toBeInTheDocument();
    expect(api.postJob).not.toHaveBeenCalled();
    typeIn('First day that works', '');
    expect(screen.queryByText('That day has passed. Choose today or a later day.')).toBeNull();
  });

  it('posts, remembers the contact trimmed, opens the card hold and then the job', async () => {
    const { callsOf, onPosted, opened, openAddress } = renderForm();
    typeIn('Tail number', ' n512qv ');
    typeIn('Contact phone', ' 303 555 0199 ');
    typeIn('Operator or company (optional)', ' Front Range ');
    submit();
    // The running submit keeps the focus: announced busy, not disabled.
    expect(screen.getByRole('button', { name: 'Posting…' })).toHaveAttribute('aria-busy', 'true');
    const post = callsOf('postJob')[0];
    expect(post.arg).toMatchObject({
      tailNumber: 'N512QV',
      contactPhone: ' 303 555 0199 ',
      coveredOperation: 'PART_135',
    });
    openAddress.mockImplementation(async (url: string) => {
      expect(onPosted).not.toHaveBeenCalled();
      opened.push(url);
    });
    await answer(post, { id: 'job-1', cardHoldUrl: 'https://checkout.payments.test/card-hold/job-1' });
    await settle();
    expect(opened).toEqual(['https://checkout.payments.test/card-hold/job-1']);
    expect(onPosted).toHaveBeenCalledWith('job-1', null);
    expect(JSON.parse(localStorage.getItem(POST_CONTACT_KEY)!)).toEqual({
      contactPhone: '303 555 0199',
      operatorName: 'Front Range',
    });
  });

  it.each([
    [
      'a card-hold page that fails to open',
      'https://pay.test/h',
      true,
      { jobId: 'job-2', url: 'https://pay.test/h' },
    ],
    ['a card-hold address that is not https', 'http://pay.test/h', false, { jobId: 'job-2', url: null }],
  ])('goes on to the posted job after %s, with the hold still to place', async (_, url, tried, hold) => {
    const { callsOf, onPosted, openAddress } = renderForm();
    openAddress.mockRejectedValue(new Error('refused'));
    submit();
    await answer(callsOf('postJob')[0], { id: 'job-2', cardHoldUrl: url });
    await settle();
    expect(openAddress).toHaveBeenCalledTimes(tried ? 1 : 0);
    expect(onPosted).toHaveBeenCalledWith('job-2', hold);
  });

  it.each([
    [
      new ApiError('offline', null, 0),
      'No connection, so this has not been posted. Nothing is saved to send later: an AOG posted late is worse than one posted from another phone now.',
      {},
    ],
    [
      new ApiError('invalid_request', 'Some fields need attention.', 400, {
        tailNumber: 'Enter the tail number.',
        other: 'x',
      }),
      'Some fields need fixing.',
      { 'Tail number': 'Enter the tail number.' },
    ],
    [
      new ApiError('forbidden', 'Your account cannot post jobs while payment is overdue.', 403),
      'Your account cannot post jobs while payment is overdue.',
      {},
    ],
    [new TypeError('boom'), 'Something went wrong. It has not been posted.', {}],
  ])('shows a refused post: %s', async (error, formError, fieldErrors) => {
    const { callsOf, onPosted } = renderForm();
    submit();
    await act(async () => callsOf('postJob')[0].reject(error));
    await settle();
    expect(screen.getByRole('button', { name: 'Post to the board' })).toBeEnabled();
    expect(within(document.querySelector('.job-form-foot')!).getByRole('alert')).toHaveTextContent(formError);
    for (const [label, message] of Object.entries(fieldErrors)) {
      expect(labelled(label)).toHaveAccessibleDescription(message);
    }
    expect(onPosted).not.toHaveBeenCalled();
    expect(localStorage.getItem(POST_CONTACT_KEY)).toBeNull();
  });

  it('says a refusal once, naming the refused fields, and reads each note on its field', async () => {
    const { callsOf } = renderForm();
    submit();
    await act(async () =>
      callsOf('postJob')[0].reject(
        new ApiError('invalid_request', 'Some fields need attention.', 400, {
          tailNumber: 'Enter the tail number.',
          airportCode: 'Enter the airport.',
          issueDescription: 'Say what is wrong.',
        }),
      ),
    );
    await settle();
    const alerts = screen.getAllByRole('alert');
    expect(alerts).toHaveLength(1);
    expect(alerts[0]).toHaveTextContent(
      /^Some fields need fixing\. Look at Tail number; Airport; What's wrong\?\.$/,
    );
    expect(labelled('Tail number')).toHaveAccessibleDescription('Enter the tail number.');
    expect(labelled('Tail number')).toHaveFocus();
  });

  it('says the refusal once per press: not again as fields are fixed, and not at all once none is wrong', async () => {
    const { callsOf } = renderForm();
    submit();
    await act(async () =>
      callsOf('postJob')[0].reject(
        new ApiError('invalid_request', 'Some fields need attention.', 400, {
          tailNumber: 'Enter the tail number.',
          aircraftMakeModel: 'Enter the aircraft type.',
        }),
      ),
    );
    await settle();
    const line = screen.getByRole('alert');
    expect(line).toHaveTextContent('Some fields need fixing. Look at Tail number; Aircraft type.');
    typeIn('Tail number', 'N512QV');
    // The same words, not spoken again with one field fewer.
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Some fields need fixing. Look at Tail number; Aircraft type.',
    );
    typeIn('Aircraft type', 'Cessna 172S');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByText(/Some fields need fixing/)).toBeNull();
  });

  it('keeps the focus on "Post to the board" while it posts', async () => {
    renderForm();
    const button = screen.getByRole('button', { name: 'Post to the board' });
    button.focus();
    submit();
    const busy = screen.getByRole('button', { name: 'Posting…' });
    expect(busy).toHaveAttribute('aria-disabled', 'true');
    expect(busy).not.toBeDisabled();
    expect(busy).toHaveFocus();
  });
});
