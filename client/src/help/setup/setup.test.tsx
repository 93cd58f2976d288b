import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ApiClient } from '../../core/api/apiClient';
import type { Me, MechanicAccount } from '../../core/api/records/account';
import { ApiError } from '../../core/api/apiError';
import type { PushStatus } from '../../core/alerts/types';
import { meFixture } from '../../../test/fixtures';
import {
  buildSetupSteps,
  nextStep,
  setupDoneText,
  setupProgress,
  type CardInfo,
  type SetupActions,
  type SetupFacts,
} from './setupSteps';
import { SetupChecklist } from './SetupChecklist';
import { SetupRow } from './SetupRow';

const push = vi.hoisted(() => ({ status: 'unsupported' as string }));
vi.mock('../../core/alerts/pushAlerts', () => ({
  pushStatus: () => push.status,
  subscribePushStatus: () => () => undefined,
  turnOnPushAlerts: vi.fn(() => Promise.resolve()),
}));
const opened = vi.hoisted(() => [] as string[]);
vi.mock('../../core/device/openExternal', () => ({
  openExternal: (url: string) => {
    opened.push(url);
    return Promise.resolve();
  },
}));
vi.mock('../../core/location/devicePosition', () => ({
  isLocationAllowed: () => Promise.resolve(false),
  oneGoodFix: () => Promise.resolve({ ok: false, reason: 'no' }),
  openAppSettings: () => undefined,
}));

afterEach(() => {
  push.status = 'unsupported';
  opened.length = 0;
});

const noActions = new Proxy({}, { get: () => () => undefined }) as SetupActions;

function mechanic(fields: Partial<MechanicAccount> = {}): Me {
  return {
    ...meFixture({ role: 'MECHANIC' }),
    mechanic: {
      isAvailable: false,
      isSuspended: false,
      verificationStatus: 'VERIFIED',
      idVerification: 'VERIFIED',
      payouts: 'ready',
      stripeOn: true,
      ...fields,
    },
  };
}

const operator = (emailConfirmed?: boolean): Me => {
  const me = meFixture({ role: 'OPERATOR' });
  return { ...me, user: { ...me.user, emailConfirmed } };
};

function facts(me: Me, more: Partial<SetupFacts> = {}): SetupFacts {
  return {
    me,
    cards: { enabled: true, count: 0 },
    twoStepOn: false,
    push: 'unsupported',
    locationAllowed: null,
    ...more,
  };
}

const ids = (f: SetupFacts) => buildSetupSteps(f, noActions).map((s) => s.id);

describe('the steps', () => {
  it.each<[string, SetupFacts, string[]]>([
    ['a mechanic on the desktop', facts(mechanic()), ['certificate', 'id', 'payouts', 'on-duty', 'two-step']],
    [
      'a mechanic without Stripe',
      facts(mechanic({ stripeOn: false })),
      ['certificate', 'on-duty', 'two-step'],
    ],
    [
      'a mechanic on a phone',
      facts(mechanic(), { push: 'off' }),
      ['certificate', 'id', 'payouts', 'location', 'on-duty', 'alerts', 'two-step'],
    ],
    ['an operator on the desktop', facts(operator()), ['email', 'card', 'two-step']],
    [
      'an operator whose cards are switched off',
      facts(operator(), { cards: { enabled: false, count: 0 } }),
      ['email', 'two-step'],
    ],
    [
      'an operator on a phone',
      facts(operator(), { push: 'active' }),
      ['email', 'card', 'alerts', 'two-step'],
    ],
  ])('%s', (_, f, expected) => {
    expect(ids(f)).toEqual(expected);
  });

  it('a pending certificate waits with no button, and the ID check is next', () => {
    const steps = buildSetupSteps(
      facts(mechanic({ verificationStatus: 'PENDING', idVerification: 'UNVERIFIED' })),
      noActions,
    );
    expect(steps[0]).toMatchObject({
      done: false,
      waiting: "Dispatch is checking your certificate. You'll be told the moment it's done.",
    });
    expect(steps[0].action).toBeUndefined();
    expect(nextStep(steps)?.id).toBe('id');
  });

  it('a pending ID check waits, has no button and is not next, but still counts as open', () => {
    const steps = buildSetupSteps(
      facts(mechanic({ idVerification: 'PENDING', payouts: 'incomplete' })),
      noActions,
    );
    const id = steps.find((s) => s.id === 'id')!;
    expect(id.waiting).toBe('Your ID check is in progress. It usually takes a few minutes.');
    expect(id.action).toBeUndefined();
    expect(nextStep(steps)?.id).toBe('payouts');
    expect(steps.find((s) => s.id === 'payouts')?.action?.label).toBe('Finish payout setup');
    expect(setupProgress(steps)).toEqual({ done: 1, total: 4, complete: false });
  });

  it('a rejected certificate says whom to contact', () => {
    const [cert] = buildSetupSteps(facts(mechanic({ verificationStatus: 'REJECTED' })), noActions);
    expect(cert.waiting).toMatch(/^Your certificate could not be confirmed/);
  });

  it('denied alerts wait with no button', () => {
    const steps = buildSetupSteps(facts(operator(), { push: 'denied' }), noActions);
    expect(steps.find((s) => s.id === 'alerts')).toMatchObject({
      action: undefined,
      waiting: expect.stringMatching(/phone's Settings/),
    });
  });

  it('two-step sign-in never changes the count; when it is the only open step the setup is complete', () => {
    const done = buildSetupSteps(facts(operator(), { cards: { enabled: true, count: 1 } }), noActions);
    expect(setupProgress(done)).toEqual({ done: 2, total: 2, complete: true });
    const withTwoStep = buildSetupSteps(
      facts(operator(), { cards: { enabled: true, count: 1 }, twoStepOn: true }),
      noActions,
    );
    expect(setupProgress(withTwoStep)).toEqual({ done: 2, total: 2, complete: true });
  });

  it('a failed card look-up keeps the card step open with its reason: never all set', () => {
    const cards: CardInfo = { failed: 'No connection.' };
    const steps = buildSetupSteps(facts(operator(), { cards }), noActions);
    expect(steps.find((s) => s.id === 'card')).toMatchObject({ done: false, problem: 'No connection.' });
    expect(setupProgress(steps).complete).toBe(false);
  });

  it.each([
    ['email', 'Confirmed.'],
    ['card', 'A card is on file.'],
    ['on-duty', "You're on duty."],
    ['two-step', 'Two-step sign-in is on.'],
    ['something-new', 'Done.'],
  ])('the done line of %s', (id, text) => {
    expect(setupDoneText(id)).toBe(text);
  });
});

type Answer = unknown | Error;

function fakeApi(answers: {
  me?: Me;
  cards?: Answer[];
  twoStep?: Answer;
  setAvailability?: Answer;
  idCheck?: Answer;
}) {
  const cards = [...(answers.cards ?? [{ enabled: true, cards: [] }])];
  const settle = (answer: Answer) =>
    answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer);
  const fakes = {
    me: vi.fn(() => (answers.me ? Promise.resolve(answers.me) : Promise.reject(new Error('offline')))),
    cards: vi.fn(() => settle(cards.length > 1 ? cards.shift() : cards[0])),
    twoStep: vi.fn(() => settle(answers.twoStep ?? { enabled: false })),
    setAvailability: vi.fn(() => settle(answers.setAvailability ?? null)),
    startIdCheck: vi.fn(() => Promise.resolve(answers.idCheck ?? { url: 'https://verify.example/s/1' })),
    startPayoutSetup: vi.fn(),
    resendEmailConfirmation: vi.fn(() => Promise.resolve({ message: 'We sent a new link.' })),
  };
  return Object.assign(fakes as unknown as ApiClient, { fakes });
}

const noop = () => undefined;

describe('the checklist page', () => {
  it('says Loading… until the account is known', () => {
    render(
      <SetupChecklist api={fakeApi({})} me={null} onMeChanged={noop} onOpenPage={noop} onOpenJob={noop} />,
    );
    expect(screen.getByText('Loading…')).toBeInTheDocument();
  });

  it('an operator with no card reads 1 of 2; after a card is added elsewhere, focus brings 2 of 2', async () => {
    const api = fakeApi({
      cards: [
        { enabled: true, cards: [] },
        { enabled: true, cards: [{ id: 'c' }] },
      ],
    });
    const onOpenPage = vi.fn();
    render(
      <SetupChecklist
        api={api}
        me={operator()}
        onMeChanged={noop}
        onOpenPage={onOpenPage}
        onOpenJob={noop}
      />,
    );
    expect(await screen.findByText('1 of 2 done. Each step below has its own button.')).toBeInTheDocument();
    expect(screen.getByRole('progressbar', { name: 'Setup progress' })).toHaveAttribute('aria-valuenow', '1');
    await userEvent.click(screen.getByRole('button', { name: 'Add a card' }));
    expect(onOpenPage).toHaveBeenCalledWith('cards');
    act(() => {
      window.dispatchEvent(new Event('focus'));
    });
    expect(
      await screen.findByText(
        "You're all set. Post a job whenever an aircraft needs a mechanic, grounded today or booked for a later day.",
      ),
    ).toBeInTheDocument();
    expect(screen.getByText('A card is on file.')).toBeInTheDocument();
  });

  it('a failed card look-up shows its reason on the open card step until a load succeeds', async () => {
    const offline = new ApiError('offline', null, 0);
    const api = fakeApi({ cards: [offline, { enabled: true, cards: [{ id: 'c' }] }] });
    render(
      <SetupChecklist api={api} me={operator()} onMeChanged={noop} onOpenPage={noop} onOpenJob={noop} />,
    );
    const reason = await screen.findByText(offline.message);
    expect(reason.closest('li')).toHaveClass('setup-step next');
    expect(screen.getByText('1 of 2 done. Each step below has its own button.')).toBeInTheDocument();
    expect(screen.queryByText(/You're all set/)).toBeNull();
    act(() => {
      window.dispatchEvent(new Event('focus'));
    });
    expect(await screen.findByText('A card is on file.')).toBeInTheDocument();
  });

  it('a failure of anything but the service reads as the general error on the card step', async () => {
    const api = fakeApi({ cards: [new TypeError('boom')] });
    render(
      <SetupChecklist api={api} me={operator()} onMeChanged={noop} onOpenPage={noop} onOpenJob={noop} />,
    );
    expect(
      await screen.findByText(
        'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
      ),
    ).toBeInTheDocument();
  });

  it('going on duty disables every button while it runs, then the fresh account marks the step done', async () => {
    let release: (value: unknown) => void = noop;
    const onDuty = mechanic({ stripeOn: false, isAvailable: true, verificationStatus: 'PENDING' });
    const api = fakeApi({ me: onDuty });
    api.fakes.setAvailability.mockImplementation(() => new Promise((resolve) => (release = resolve)));
    const onMeChanged = vi.fn();
    const { rerender } = render(
      <SetupChecklist
        api={api}
        me={mechanic({ stripeOn: false, verificationStatus: 'PENDING' })}
        onMeChanged={onMeChanged}
        onOpenPage={noop}
        onOpenJob={noop}
      />,
    );
    await userEvent.click(await screen.findByRole('button', { name: 'Go on duty' }));
    expect(screen.getByRole('button', { name: 'Opening…' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('button', { name: 'Turn it on' })).toHaveAttribute('aria-disabled', 'true');
    await act(async () => release(null));
    await waitFor(() => expect(onMeChanged).toHaveBeenCalledWith(onDuty));
    expect(api.fakes.setAvailability).toHaveBeenCalledWith(true);
    rerender(
      <SetupChecklist api={api} me={onDuty} onMeChanged={onMeChanged} onOpenPage={noop} onOpenJob={noop} />,
    );
    expect(screen.getByText("You're on duty.")).toBeInTheDocument();
    expect(screen.getByText('1 of 2 done. Each step below has its own button.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Turn it on' })).toBeEnabled();
  });

  it('a failed action shows its notice and leaves the step open', async () => {
    const api = fakeApi({ setAvailability: new ApiError('forbidden', 'Your account is suspended.', 403) });
    render(
      <SetupChecklist
        api={api}
        me={mechanic({ stripeOn: false })}
        onMeChanged={noop}
        onOpenPage={noop}
        onOpenJob={noop}
      />,
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Go on duty' }));
    expect(await screen.findByRole('status')).toHaveTextContent('Your account is suspended.');
    expect(screen.getByRole('button', { name: 'Go on duty' })).toBeEnabled();
  });

  it.each([
    [{ url: 'https://verify.example/s/1' }, ['https://verify.example/s/1'], null],
    [
      { url: 'javascript:alert(1)' },
      [],
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
    [
      {},
      [],
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
  ])('the ID check opens only an https page the service hands back: %o', async (idCheck, pages, notice) => {
    const api = fakeApi({ idCheck });
    render(
      <SetupChecklist
        api={api}
        me={mechanic({ idVerification: 'UNVERIFIED' })}
        onMeChanged={noop}
        onOpenPage={noop}
        onOpenJob={noop}
      />,
    );
    await userEvent.click(await screen.findByRole('button', { name: 'Check my ID' }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Check my ID' })).toBeEnabled());
    expect(opened).toEqual(pages);
    if (notice) expect(screen.getByRole('status')).toHaveTextContent(notice);
    else expect(screen.queryByRole('status')).toBeNull();
  });

  it('a mechanic gets the charter note, whose button opens the work page', async () => {
    const onOpenPage = vi.fn();
    render(
      <SetupChecklist
        api={fakeApi({})}
        me={mechanic()}
        onMeChanged={noop}
        onOpenPage={onOpenPage}
        onOpenJob={noop}
      />,
    );
    await userEvent.click(await screen.findByRole('button', { name: 'Work you take' }));
    expect(onOpenPage).toHaveBeenCalledWith('work');
  });
});

describe('the menu row', () => {
  it('shows how far the user has come and opens the page', async () => {
    const onOpen = vi.fn();
    render(
      <SetupRow api={fakeApi({})} me={operator()} onMeChanged={noop} onOpen={onOpen} onOpenJob={noop} />,
    );
    await userEvent.click(await screen.findByRole('button', { name: /Get set up/ }));
    expect(screen.getByText('1 of 2 done: what you need to post and pay')).toBeInTheDocument();
    expect(onOpen).toHaveBeenCalled();
  });

  it('draws nothing once every counted step is done, nor before the account is known', async () => {
    const api = fakeApi({ cards: [{ enabled: true, cards: [{ id: 'c' }] }] });
    const { container, rerender } = render(
      <SetupRow api={api} me={null} onMeChanged={noop} onOpen={noop} onOpenJob={noop} />,
    );
    expect(container).toBeEmptyDOMElement();
    rerender(<SetupRow api={api} me={operator()} onMeChanged={noop} onOpen={noop} onOpenJob={noop} />);
    await waitFor(() => expect(api.fakes.cards).toHaveBeenCalled());
    await act(async () => {});
    expect(container).toBeEmptyDOMElement();
  });

  it.each<[PushStatus, number]>([
    ['unsupported', 2],
    ['off', 3],
  ])('with push %s an operator has %i counted steps', async (status, total) => {
    push.status = status;
    render(<SetupRow api={fakeApi({})} me={operator()} onMeChanged={noop} onOpen={noop} onOpenJob={noop} />);
    expect(await screen.findByText(`1 of ${total} done: what you need to post and pay`)).toBeInTheDocument();
  });
});
