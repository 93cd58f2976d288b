// Each long form gets back what was typed when the session ended under it, for the same account
// only; the forms themselves are what is rendered, under the frame's draft account.
import { fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeMapLibrary } from '../../test/fakeMapLibrary';
import { clientFixture, jobFixture } from '../../test/fixtures';
import { ok, routeFetch } from '../../test/routeFetch';
import type { CloseOutTerms, JobChat } from '../core/api/records/job';
import { AskQuestionForm } from '../help/faq/AskQuestionForm';
import { CloseOutForm } from '../job/close-out/CloseOutForm';
import { JobConversation } from '../job/conversation/JobConversation';
import { MechanicAnswerForm } from '../job/mechanic/MechanicAnswerForm';
import { DraftAccountContext } from '../ui/useDraft';
import { PostJobForm } from '../work/post/PostJobForm';

const TERMS: CloseOutTerms = {
  approver: {
    name: 'Mia Torres',
    kindLabel: 'Mechanic certificate',
    ratings: 'Airframe, Powerplant',
    heldIA: false,
    certificateNumber: '4021876',
    iaClaimedButLapsed: false,
  },
  attestation: 'I performed this work and the summary is true.',
  maxAdRows: 3,
  money: null,
};

const CHAT: JobChat = {
  viewerRole: 'OPERATOR',
  tail: 'N512QV',
  airport: 'KAPA',
  status: 'MATCHED',
  mechanic: { name: 'Mia Torres' },
  operatorName: 'Omar Operator',
  seen: null,
  notice: 'Dispatch can read this conversation.',
  messages: [],
  open: true,
  closedNote: null,
};

const api = () =>
  clientFixture(
    routeFetch({ 'GET /jobs/j/close-out': ok(TERMS), 'GET /jobs/job-1/chat': ok(CHAT), 'GET /help': ok({}) })
      .fetch,
  ).api;
const never = () => new Promise<never>(() => {});

/** A field by the start of its label (which may carry a hint or an error after it); the first. */
const field = (label: string): HTMLInputElement =>
  screen.getAllByLabelText<HTMLInputElement>(new RegExp(`^${label.replace(/[()?$]/g, '\\$&')}`), {
    selector: 'input,textarea,select',
  })[0];
const typeIn = (label: string, text: string) => fireEvent.change(field(label), { target: { value: text } });

interface FormCase {
  name: string;
  form: () => ReactElement;
  /** Waits for the form's fields (some load what they need first). */
  ready: () => Promise<unknown>;
  typed: Record<string, string>;
  /** The form says it got the typing back (a chat's line needs no word of it). */
  says?: false;
}

const FORMS: FormCase[] = [
  {
    name: 'the job form',
    form: () => (
      <PostJobForm
        api={{
          serviceFees: never,
          searchAirports: never,
          airportPoint: never,
          mechanicsNear: never,
          lookupAircraft: never,
          postJob: never,
        }}
        me={null}
        onBack={() => {}}
        onPosted={() => {}}
      />
    ),
    ready: () => screen.findByRole('button', { name: 'Post to the board' }),
    typed: {
      'Tail number': 'N512QV',
      Airport: 'KAPA',
      'Aircraft type': 'Cessna 172S',
      "What's wrong?": 'Left mag drop of 300 rpm on run-up.',
      'Contact phone': '303 555 0199',
    },
  },
  {
    name: 'the answer and quote',
    form: () => (
      <MechanicAnswerForm
        api={{ respondToJob: never, withdrawResponse: never }}
        job={jobFixture({ matchMode: 'CHOOSE', budgetCents: null, quoteDefaults: null })}
        onChanged={() => {}}
      />
    ),
    ready: () => screen.findByRole('button', { name: 'Send my answer' }),
    typed: {
      'Rate per hour ($)': '125',
      'Hours you expect': '2.5',
      'Anything to ask or say? (optional)': 'Is the aircraft in a hangar?',
    },
  },
  {
    name: 'the close-out summary',
    form: () => <CloseOutForm api={api()} id="j" tail="N65AM" onBack={() => {}} onDone={() => {}} />,
    ready: () => screen.findByRole('button', { name: 'Close out job' }),
    typed: { 'Work performed': 'Replaced the left magneto.', 'Labour hours (optional)': '2.5' },
  },
  {
    name: 'the help question',
    form: () => <AskQuestionForm api={api()} />,
    ready: () => screen.findByRole('button', { name: 'Send question' }),
    typed: { 'Your question': 'How long does a card hold last?' },
  },
  {
    name: 'a chat message',
    form: () => <JobConversation api={api()} jobId="job-1" onBack={() => {}} />,
    ready: () => screen.findByRole('button', { name: 'Send' }),
    typed: { 'Write a message': 'The aircraft is at the west ramp.' },
    says: false,
  },
];

function asAccount(accountId: string, session: { holds: boolean }, form: ReactElement) {
  return (
    <DraftAccountContext.Provider value={{ accountId, sessionHolds: () => session.holds }}>
      {form}
    </DraftAccountContext.Provider>
  );
}

describe('a long form when the session ends under it', () => {
  let maps: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    maps = installFakeMapLibrary();
    Element.prototype.scrollIntoView = vi.fn();
  });
  afterEach(() => {
    maps.restore();
    localStorage.clear();
  });

  async function typeThenEndSession({ form, ready, typed }: FormCase) {
    const session = { holds: true };
    const view = render(asAccount('u-1', session, form()));
    await ready();
    for (const [label, text] of Object.entries(typed)) typeIn(label, text);
    // The service refused the token: the frame goes to the sign-in page.
    session.holds = false;
    view.unmount();
  }

  it.each(FORMS)('$name: the same account finds every field as typed', async (formCase) => {
    await typeThenEndSession(formCase);
    render(asAccount('u-1', { holds: true }, formCase.form()));
    await formCase.ready();
    for (const [label, text] of Object.entries(formCase.typed)) expect(field(label).value).toBe(text);
    const said = screen.queryByText('What you typed here before your session ended is back.');
    if (formCase.says === false) expect(said).toBeNull();
    else expect(said).toBeInTheDocument();
  });

  it.each(FORMS)('$name: another account finds it empty', async (formCase) => {
    await typeThenEndSession(formCase);
    render(asAccount('u-2', { holds: true }, formCase.form()));
    await formCase.ready();
    for (const label of Object.keys(formCase.typed))
      expect(field(label).value).not.toBe(formCase.typed[label]);
    expect(screen.queryByText('What you typed here before your session ended is back.')).toBeNull();
  });
});
