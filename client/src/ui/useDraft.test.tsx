import { act, fireEvent, render, screen } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { forgetDrafts, restoredLike } from '../core/stores/drafts';
import { DRAFT_FORMS, type DraftForm } from '../core/stores/draftForms';
import { wipeDevice } from '../core/stores/wipeDevice';
import { DraftAccountContext, useDraft } from './useDraft';

afterEach(() => localStorage.clear());

/** A form with one field and a "Send" that clears the draft. */
function Form({ form = DRAFT_FORMS.helpQuestion }: { form?: DraftForm }) {
  const draft = useDraft(form, () => ({ question: '', urgent: false }));
  return (
    <>
      <input
        aria-label="Question"
        value={draft.value.question}
        onChange={(e) => draft.set((v) => ({ ...v, question: e.target.value }))}
      />
      <span>{draft.restored ? 'restored' : 'fresh'}</span>
      <button type="button" onClick={draft.clear}>
        Send
      </button>
    </>
  );
}

/** The frame: which account is signed in, and whether its session holds. */
function frame(accountId: string | null) {
  const session = { holds: true };
  const wrap = (children: ReactNode) => (
    <StrictMode>
      <DraftAccountContext.Provider value={{ accountId, sessionHolds: () => session.holds }}>
        {children}
      </DraftAccountContext.Provider>
    </StrictMode>
  );
  return { session, wrap };
}

function typeAndEndSession(accountId: string, text: string) {
  const { session, wrap } = frame(accountId);
  const view = render(wrap(<Form />));
  fireEvent.change(screen.getByLabelText('Question'), { target: { value: text } });
  // The service refused the token: the frame shows the sign-in page, the form goes.
  session.holds = false;
  view.unmount();
}

const question = () => (screen.getByLabelText('Question') as HTMLInputElement).value;

describe('useDraft', () => {
  it('gives the same account what it typed when the session ended under the form', () => {
    typeAndEndSession('u1', 'Why is my hold $250?');
    expect(localStorage.getItem('quorvel.drafts.u1.help.question')).toBe(
      JSON.stringify({ question: 'Why is my hold $250?', urgent: false }),
    );
    render(frame('u1').wrap(<Form />));
    expect(question()).toBe('Why is my hold $250?');
    expect(screen.getByText('restored')).toBeInTheDocument();
  });

  it.each([
    ['another account signs in', () => render(frame('u2').wrap(<Form />))],
    [
      'another account signs in, which forgets every draft',
      () => {
        forgetDrafts();
        return render(frame('u1').wrap(<Form />));
      },
    ],
    [
      'the user signs out, which wipes the device',
      () => {
        wipeDevice(localStorage);
        return render(frame('u1').wrap(<Form />));
      },
    ],
    ['the account is not known yet', () => render(frame(null).wrap(<Form />))],
  ])('gives an empty form when %s', (_case, reopen) => {
    typeAndEndSession('u1', 'Why is my hold $250?');
    reopen();
    expect(question()).toBe('');
    expect(screen.getByText('fresh')).toBeInTheDocument();
  });

  it('drops the draft once the form is sent, and keeps what is typed after that', () => {
    const { wrap } = frame('u1');
    render(wrap(<Form />));
    fireEvent.change(screen.getByLabelText('Question'), { target: { value: 'First question here' } });
    fireEvent.click(screen.getByRole('button', { name: 'Send' }));
    expect(localStorage.getItem('quorvel.drafts.u1.help.question')).toBeNull();
    fireEvent.change(screen.getByLabelText('Question'), { target: { value: 'A second one' } });
    expect(localStorage.getItem('quorvel.drafts.u1.help.question')).toContain('A second one');
  });

  it('drops the draft when the user leaves the form while signed in', () => {
    const { wrap } = frame('u1');
    const view = render(wrap(<Form />));
    fireEvent.change(screen.getByLabelText('Question'), { target: { value: 'Never mind' } });
    view.unmount();
    expect(localStorage.getItem('quorvel.drafts.u1.help.question')).toBeNull();
  });

  it('keeps a restored draft through a second session end without a keystroke', () => {
    typeAndEndSession('u1', 'Still here?');
    const { session, wrap } = frame('u1');
    const view = render(wrap(<Form />));
    session.holds = false;
    view.unmount();
    render(frame('u1').wrap(<Form />));
    expect(question()).toBe('Still here?');
  });

  it('stores nothing for a form that was opened and never typed in', () => {
    const { session, wrap } = frame('u1');
    const view = render(wrap(<Form />));
    session.holds = false;
    view.unmount();
    expect(localStorage.length).toBe(0);
  });

  it('keeps drafts of different forms and jobs apart', () => {
    const { session, wrap } = frame('u1');
    const view = render(wrap(<Form form={DRAFT_FORMS.chat('job-1')} />));
    fireEvent.change(screen.getByLabelText('Question'), { target: { value: 'On my way' } });
    session.holds = false;
    view.unmount();
    render(frame('u1').wrap(<Form form={DRAFT_FORMS.chat('job-2')} />));
    expect(question()).toBe('');
  });

  it('ignores a draft that cannot be read', () => {
    localStorage.setItem('quorvel.drafts.u1.help.question', '{not json');
    render(frame('u1').wrap(<Form />));
    expect(question()).toBe('');
    expect(localStorage.getItem('quorvel.drafts.u1.help.question')).toBeNull();
  });

  it('keeps working when storage refuses', () => {
    const { wrap } = frame('u1');
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => {
      throw new Error('QuotaExceededError');
    };
    try {
      render(wrap(<Form />));
      act(() => {
        fireEvent.change(screen.getByLabelText('Question'), { target: { value: 'Typed anyway' } });
      });
      expect(question()).toBe('Typed anyway');
    } finally {
      Storage.prototype.setItem = setItem;
    }
  });
});

describe('restoredLike', () => {
  const start = { tail: '', minutes: null as number | null, ticked: false, rows: [] as { ad: string }[] };
  it.each([
    [
      'a draft of the same shape',
      { tail: 'N1', minutes: 45, ticked: true, rows: [{ ad: '2020-01' }] },
      { tail: 'N1', minutes: 45, ticked: true, rows: [{ ad: '2020-01' }] },
    ],
    ['members of the wrong kind', { tail: 7, minutes: ['soon'], ticked: 'yes', rows: 'none' }, start],
    [
      'a member the start leaves out, when plain',
      { tail: 'N1', labourCost: '125', extra: { a: 1 } },
      { ...start, tail: 'N1', labourCost: '125' },
    ],
    ['something that is not a form at all', ['N1'], start],
    ['null', null, start],
  ])('reads %s', (_case, stored, expected) => {
    expect(restoredLike(start, stored)).toEqual(expected);
  });
});
