import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { AccountLookup, lockedText } from './AccountLookup';
import { PeopleList } from './PeopleList';
import { PersonPage } from './PersonPage';
import type { AccountFound, PersonProfile, PersonSummary } from '../../core/api/records/deskPeople';

type Stub = Record<string, ReturnType<typeof vi.fn>>;
const asApi = (stub: Stub) => stub as unknown as ApiClient;
const user = () => userEvent.setup({ delay: null });

afterEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});

const summary = (id: string, name: string): PersonSummary => ({
  id,
  name,
  roleLabel: 'Operator',
  sandbox: false,
  joined: '2026-12-01T16:00:00Z',
  nameIncomplete: false,
});

const profile = (fields: Partial<PersonProfile> = {}): PersonProfile => ({
  ...summary('p-1', 'Omar Haddad'),
  role: 'OPERATOR',
  mechanicStatus: '',
  jobsPosted: 1,
  jobsWorked: 0,
  details: null,
  detailsOpenUntil: '',
  canSendCode: true,
  canMessage: true,
  messageDraft: null,
  access: {
    canChange: true,
    why: '',
    choices: [
      { role: 'OPERATOR', label: 'Operator' },
      { role: 'ADMIN', label: 'Dispatch' },
    ],
  },
  ...fields,
});

describe('the people list', () => {
  it('keeps the list and its "More" when the next page fails, and a second try adds the page', async () => {
    const api = {
      people: vi
        .fn()
        .mockResolvedValueOnce({ people: [summary('a', 'Ann Lee')], next: '5' })
        .mockRejectedValueOnce(new ApiError('offline', 'No connection.', 0))
        .mockResolvedValueOnce({ people: [summary('b', 'Max Keller')], next: null }),
    };
    render(<PeopleList api={asApi(api)} onOpenChat={vi.fn()} />);
    const u = user();
    await screen.findByText('Ann Lee');
    await u.click(screen.getByRole('button', { name: 'More' }));
    expect(
      await screen.findByText('No connection. The desk needs one: it is a live picture, not a saved one.'),
    ).toBeInTheDocument();
    expect(screen.getByText('Ann Lee')).toBeInTheDocument();
    await u.click(screen.getByRole('button', { name: 'More' }));
    await screen.findByText('Max Keller');
    expect(screen.getByText('Ann Lee')).toBeInTheDocument();
    expect(
      screen.queryByText('No connection. The desk needs one: it is a live picture, not a saved one.'),
    ).toBeNull();
    expect(screen.queryByRole('button', { name: 'More' })).toBeNull();
    expect(api.people.mock.calls).toEqual([
      ['', null],
      ['', '5'],
      ['', '5'],
    ]);
  });

  it('pages the submitted search with "More", whatever the field says since, and keeps it across a person', async () => {
    const api = {
      people: vi
        .fn()
        .mockResolvedValueOnce({ people: [summary('a', 'Ann Lee')], next: null })
        .mockResolvedValueOnce({ people: [summary('b', 'Max Keller')], next: '5' })
        .mockResolvedValueOnce({ people: [summary('c', 'Mia Torres')], next: null }),
      person: vi.fn().mockResolvedValue(profile({ id: 'b', name: 'Max Keller' })),
    };
    render(<PeopleList api={asApi(api)} onOpenChat={vi.fn()} />);
    const u = user();
    await screen.findByText('Ann Lee');
    expect(api.people).toHaveBeenCalledWith('', null);
    const field = screen.getByLabelText('Name or email');
    await u.type(field, '  m  ');
    await u.click(screen.getByRole('button', { name: 'Search' }));
    await screen.findByText('Max Keller');
    expect(api.people).toHaveBeenLastCalledWith('m', null);
    await u.type(field, 'ia');
    await u.click(screen.getByRole('button', { name: 'More' }));
    await screen.findByText('Mia Torres');
    expect(api.people).toHaveBeenLastCalledWith('m', '5');
    expect(screen.queryByText('Ann Lee')).toBeNull();

    await u.click(screen.getByRole('button', { name: /Max Keller/ }));
    await u.click(await screen.findByRole('button', { name: '‹ People' }));
    expect(screen.getByText('Max Keller')).toBeInTheDocument();
    expect(screen.getByText('Mia Torres')).toBeInTheDocument();
    expect(screen.getByLabelText('Name or email')).toHaveValue('  m  ia');
    expect(api.people).toHaveBeenCalledTimes(3);
  });
});

describe('the person page', () => {
  function renderPerson(api: Stub) {
    render(<PersonPage api={asApi(api)} id="p-1" onBack={vi.fn()} onOpenChat={vi.fn()} />);
  }

  it('opens the details only with six digits read back, and keeps nothing of them on the device', async () => {
    const open = profile({
      details: { email: 'omar@x.test', emailConfirmed: false, phone: null, homeBase: '', twoStep: true },
      detailsOpenUntil: '2026-12-16T16:15:00Z',
    });
    const api = {
      person: vi
        .fn()
        .mockResolvedValueOnce(profile())
        .mockResolvedValueOnce(profile())
        .mockResolvedValue(open),
      personCode: vi.fn().mockResolvedValue({ message: 'Sent.' }),
    };
    renderPerson(api);
    const u = user();
    await u.click(await screen.findByRole('button', { name: 'Send code to their phone' }));
    expect(api.personCode).toHaveBeenCalledWith('p-1');
    const code = await screen.findByLabelText('The code they read out');
    await u.type(code, '12a3');
    expect(code).toHaveValue('123');
    const openButton = screen.getByRole('button', { name: 'Open' });
    expect(openButton).toBeDisabled();
    await u.type(code, '456789');
    expect(code).toHaveValue('123456');
    await u.click(openButton);
    expect(api.personCode).toHaveBeenLastCalledWith('p-1', '123456');
    expect(await screen.findByText('omar@x.test (not confirmed)')).toBeInTheDocument();
    expect(screen.getByText('None on file')).toBeInTheDocument();
    expect(localStorage.length + sessionStorage.length).toBe(0);
  });

  it('offers no code without a phone in the app', async () => {
    renderPerson({ person: vi.fn().mockResolvedValue(profile({ canSendCode: false })) });
    await screen.findByText("They have no phone signed in to the app, so a code can't reach them.");
    expect(screen.queryByRole('button', { name: 'Send code to their phone' })).toBeNull();
  });

  it('fills a proposed message once, and resets the role choice to the current role on each reload', async () => {
    const draft = { subject: 'Your last name', body: 'Please add it.' };
    const api = {
      person: vi
        .fn()
        .mockResolvedValueOnce(profile({ messageDraft: draft, nameIncomplete: true }))
        .mockResolvedValue(profile({ messageDraft: { subject: 'Other', body: 'Other' } })),
      setPersonAccess: vi.fn().mockRejectedValue(new Error('no')),
    };
    renderPerson(api);
    const u = user();
    const subject = await screen.findByLabelText('Subject');
    expect(subject).toHaveValue('Your last name');
    expect(screen.getByText('No last name on this account.')).toHaveClass('notice', 'bad');
    await u.clear(subject);
    await u.type(subject, 'Mine');
    const save = screen.getByRole('button', { name: 'Save' });
    expect(save).toBeDisabled();
    await u.selectOptions(screen.getByLabelText('What they can do'), 'ADMIN');
    expect(save).toBeEnabled();
    await u.click(save);
    await screen.findByText('That did not go through. Nothing was changed.');
    await waitFor(() => expect(screen.getByLabelText('What they can do')).toHaveValue('OPERATOR'));
    expect(screen.getByLabelText('Subject')).toHaveValue('Mine');
  });

  it('lists their conversations once, "Dispatch" for the desk\'s last word, none when the list fails', async () => {
    const chats = vi.fn().mockResolvedValue([
      {
        jobId: 'j-1',
        tail: 'N3141M',
        airport: 'KAPA',
        operatorName: 'Omar Haddad',
        mechanicName: null,
        count: 1,
        last: { senderRole: 'ADMIN', senderName: 'Ada Brooks', body: 'On it.' },
      },
    ]);
    const onOpenChat = vi.fn();
    render(
      <PersonPage
        api={asApi({ person: vi.fn().mockResolvedValue(profile()), monitoredChats: chats })}
        id="p-1"
        onBack={vi.fn()}
        onOpenChat={onOpenChat}
      />,
    );
    const u = user();
    const toggle = await screen.findByRole('switch', { name: 'Show their messages' });
    await u.click(toggle);
    const chat = await screen.findByRole('button', { name: /N3141M/ });
    expect(within(chat).getByText('Omar Haddad and mechanic · 1 message')).toBeInTheDocument();
    expect(within(chat).getByText('Dispatch:')).toBeInTheDocument();
    await u.click(toggle);
    await u.click(toggle);
    expect(chats).toHaveBeenCalledTimes(1);
    await u.click(screen.getByRole('button', { name: /N3141M/ }));
    expect(onOpenChat).toHaveBeenCalledWith('j-1');
  });
});

describe('the account look-up', () => {
  const found = (fields: Partial<AccountFound> = {}): AccountFound => ({
    found: true,
    email: 'tess@x.test',
    user: {
      fullName: 'Tess Nguyen',
      email: 'tess@x.test',
      createdAt: '2026-10-01T16:00:00Z',
      sessionsValidFrom: '2026-10-01T16:00:00Z',
      mfaEnabledAt: '2026-10-01T16:00:00Z',
    },
    roleLabel: 'Operator',
    findings: [{ summary: 'Locked.', likelyCause: true }],
    outstandingResets: 0,
    lastResetIssuedAt: null,
    lockouts: [
      { key: 'a', label: 'Sign-in attempts', attempts: 5, retryAfterSeconds: 61 },
      { key: 'b', label: 'Other counter', attempts: 1, retryAfterSeconds: 0 },
    ],
    mechanic: null,
    securityEvents: [],
    ...fields,
  });

  it.each([
    [61, '2 min left'],
    [60, '1 min left'],
    [0, 'no'],
  ])('reads %i seconds left as "%s"', (seconds, text) => {
    expect(lockedText(seconds)).toBe(text);
  });

  it('sends nothing for a blank field, and a suggestion is looked up and put in the field', async () => {
    const api = {
      lookupUser: vi
        .fn()
        .mockResolvedValueOnce({
          found: false,
          email: 'tes@x.test',
          findings: [{ summary: 'Nobody uses it.' }],
          suggestions: [{ email: 'tess@x.test', fullName: 'Tess Nguyen' }],
        })
        .mockResolvedValueOnce(found()),
    };
    render(<AccountLookup api={asApi(api)} onRoster={vi.fn()} />);
    const u = user();
    const field = screen.getByLabelText('Their email address');
    await u.type(field, '   ');
    expect(screen.getByRole('button', { name: 'Look up' })).toHaveAccessibleDescription(
      'Enter an email address to look it up.',
    );
    await u.click(screen.getByRole('button', { name: 'Look up' }));
    await u.type(field, '{Enter}');
    expect(api.lookupUser).not.toHaveBeenCalled();
    await u.type(field, 'tes@x.test ');
    await u.click(screen.getByRole('button', { name: 'Look up' }));
    expect(api.lookupUser).toHaveBeenCalledWith('tes@x.test');
    await u.click(await screen.findByRole('button', { name: 'tess@x.test' }));
    expect(field).toHaveValue('tess@x.test');
    expect(await screen.findByText('2 min left')).toHaveClass('urgent-text');
    expect(screen.getByText('no')).not.toHaveClass('urgent-text');
    expect(screen.getByText('Likely:')).toBeInTheDocument();
  });

  it('reads out what a look-up found: the account, or that there is none', async () => {
    const api = {
      lookupUser: vi
        .fn()
        .mockResolvedValueOnce(found())
        .mockResolvedValueOnce({ found: false, email: 'tes@x.test', findings: [], suggestions: [] }),
    };
    render(<AccountLookup api={asApi(api)} onRoster={vi.fn()} />);
    const u = user();
    const field = screen.getByLabelText('Their email address');
    await u.type(field, 'tess@x.test{Enter}');
    await screen.findByRole('heading', { name: /Tess Nguyen/ });
    const said = () => screen.getAllByRole('status').map((region) => region.textContent ?? '');
    expect(said()).toContain('Found Tess Nguyen, tess@x.test.');
    await u.clear(field);
    await u.type(field, 'tes@x.test{Enter}');
    await screen.findByText('No account for tes@x.test');
    expect(said()).toContain('No account for tes@x.test');
    expect(said().join(' ')).not.toContain('Found');
  });

  it('shows only the answer to the latest look-up, however late an earlier one comes', async () => {
    let answerFirstPick!: () => void;
    const notFound = {
      found: false,
      email: 'tes@x.test',
      findings: [],
      suggestions: [
        { email: 'tess@x.test', fullName: 'Tess Nguyen' },
        { email: 'test@x.test', fullName: 'Test Person' },
      ],
    };
    const api = {
      lookupUser: vi
        .fn()
        .mockResolvedValueOnce(notFound)
        .mockReturnValueOnce(new Promise((resolve) => (answerFirstPick = () => resolve(found()))))
        .mockResolvedValueOnce({ ...notFound, email: 'test@x.test', suggestions: [] }),
    };
    render(<AccountLookup api={asApi(api)} onRoster={vi.fn()} />);
    const u = user();
    await u.type(screen.getByLabelText('Their email address'), 'tes@x.test{Enter}');
    await u.click(await screen.findByRole('button', { name: 'tess@x.test' }));
    await u.click(screen.getByRole('button', { name: 'test@x.test' }));
    expect(await screen.findByText('No account for test@x.test')).toBeInTheDocument();
    await act(async () => answerFirstPick());
    expect(screen.getByText('No account for test@x.test')).toBeInTheDocument();
    expect(screen.queryByText('Tess Nguyen')).toBeNull();
    expect(screen.getByRole('button', { name: 'Look up' })).toBeEnabled();
  });

  it('removes two-step sign-in only with a ten-character note, then shows the answer under a fresh look-up', async () => {
    const api = {
      lookupUser: vi
        .fn()
        .mockResolvedValueOnce(found())
        .mockResolvedValue(found({ user: { ...found().user, mfaEnabledAt: null } })),
      supportAction: vi.fn().mockResolvedValue({ message: 'Two-step sign-in is off.' }),
    };
    render(<AccountLookup api={asApi(api)} onRoster={vi.fn()} />);
    const u = user();
    await u.type(screen.getByLabelText('Their email address'), 'tess@x.test{Enter}');
    await u.click(await screen.findByRole('button', { name: 'Remove two-step sign-in' }));
    const note = screen.getByLabelText('How did you confirm this is them?');
    const remove = screen.getByRole('button', { name: 'Remove two-step sign-in' });
    await u.type(note, '  123456789  ');
    expect(remove).toBeDisabled();
    await u.type(note, '0');
    expect(remove).toBeEnabled();
    await u.click(remove);
    expect(api.supportAction).toHaveBeenCalledWith('clear_two_step', 'tess@x.test', '  123456789  0');
    expect(await screen.findByText('Two-step sign-in is off.')).toBeInTheDocument();
    await waitFor(() => expect(api.lookupUser).toHaveBeenCalledTimes(2));
    expect(screen.queryByText('Two-step sign-in is on')).toBeNull();
    expect(screen.getByText('Two-step sign-in is off.')).toBeInTheDocument();
  });
});
