import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../core/api/apiError';
import { OutcomeLine } from './OutcomeLine';
import { useAction } from './useAction';

/** A piece of work the test ends by hand. */
function held<T>() {
  let settle!: { resolve: (value: T) => void; reject: (error: unknown) => void };
  const promise = new Promise<T>((resolve, reject) => (settle = { resolve, reject }));
  return { work: vi.fn(() => promise), ...settle };
}

describe('useAction', () => {
  it('runs one action at a time, names the one running and hands its answer over', async () => {
    const { result } = renderHook(() => useAction<'save' | 'remove'>());
    const save = held<number>();
    const onSuccess = vi.fn();
    let first!: Promise<string>;
    act(() => {
      first = result.current.run(save.work, { name: 'save', onSuccess });
    });
    expect(result.current).toMatchObject({ busy: true, running: 'save' });

    const other = vi.fn(() => Promise.resolve(0));
    let second!: string;
    await act(async () => {
      second = await result.current.run(other, { name: 'remove' });
    });
    expect(second).toBe('refused');
    expect(other).not.toHaveBeenCalled();
    expect(result.current.running).toBe('save');

    await act(async () => {
      save.resolve(7);
      expect(await first).toBe('done');
    });
    expect(onSuccess).toHaveBeenCalledWith(7);
    expect(result.current).toMatchObject({ busy: false, running: null, error: null, done: null });

    await act(async () => {
      expect(await result.current.run(other, { name: 'remove' })).toBe('done');
    });
    expect(other).toHaveBeenCalledOnce();
  });

  it('keeps the text a success gives as the done line, until the next run starts', async () => {
    const { result } = renderHook(() => useAction());
    await act(async () => {
      await result.current.run(() => Promise.resolve(3), { onSuccess: (n) => `Saved ${n}.` });
    });
    expect(result.current.done).toBe('Saved 3.');
    await act(async () => {
      await result.current.run(() => Promise.reject(new TypeError('boom')));
    });
    expect(result.current).toMatchObject({
      done: null,
      error:
        'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    });
  });

  it.each<[string, unknown, Parameters<typeof useAction>[0], string]>([
    [
      'the service refusal in its words',
      new ApiError('conflict', 'That job was taken.', 409),
      {},
      'That job was taken.',
    ],
    [
      "offline in the screen's sentence",
      new ApiError('offline', null, 0),
      { offline: 'No connection here.' },
      'No connection here.',
    ],
    [
      'a client fault as the generic line',
      new TypeError('boom'),
      { offline: 'x' },
      'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    ],
  ])('shows a failure as a line: %s', async (_name, failure, words, line) => {
    const { result } = renderHook(() => useAction(words));
    const onSuccess = vi.fn();
    await act(async () => {
      expect(await result.current.run(() => Promise.reject(failure), { onSuccess })).toBe('failed');
    });
    expect(result.current).toMatchObject({ busy: false, running: null, error: line });
    expect(onSuccess).not.toHaveBeenCalled();
  });

  it("keeps a refused form's field messages until the next run, which starts clean", async () => {
    const { result } = renderHook(() => useAction());
    const refusal = new ApiError('invalid_request', 'Check the form.', 400, {
      email: 'Taken.',
      name: 'Required.',
    });
    const onFailure = vi.fn();
    await act(async () => {
      await result.current.run(() => Promise.reject(refusal), { onFailure });
    });
    expect(result.current.fieldErrors).toEqual({ email: 'Taken.', name: 'Required.' });
    expect(result.current.error).toBe('Check the form.');
    expect(onFailure).toHaveBeenCalledWith(refusal);
    await act(async () => {
      await result.current.run(() => Promise.reject(refusal), { fields: ['name'] });
    });
    expect(result.current.fieldErrors).toEqual({ name: 'Required.' });

    const again = held<void>();
    act(() => {
      void result.current.run(again.work);
    });
    expect(result.current).toMatchObject({ busy: true, running: '', error: null, fieldErrors: {} });
    await act(async () => again.resolve());
  });

  it("takes a run's own words or text over the screen's defaults", async () => {
    const { result } = renderHook(() => useAction({ offline: 'Screen offline.' }));
    const offline = new ApiError('offline', null, 0);
    await act(async () => {
      await result.current.run(() => Promise.reject(offline), { words: { offline: 'Run offline.' } });
    });
    expect(result.current.error).toBe('Run offline.');
    await act(async () => {
      await result.current.run(() => Promise.reject(offline), { text: () => 'Its own.' });
    });
    expect(result.current.error).toBe('Its own.');
    act(() => result.current.fail('Checked here.', { name: 'Required' }));
    expect(result.current).toMatchObject({ error: 'Checked here.', fieldErrors: { name: 'Required' } });
    await act(async () => {
      await result.current.run(() => Promise.resolve(), { onSuccess: () => 'Done.' });
    });
    act(() => result.current.clear());
    expect(result.current).toMatchObject({ error: null, fieldErrors: {}, done: null });
  });

  it('sets nothing and calls nothing once the screen has gone, and frees the next run', async () => {
    const { result, unmount } = renderHook(() => useAction());
    const save = held<number>();
    const onSuccess = vi.fn();
    const run = result.current.run;
    let outcome!: Promise<string>;
    act(() => {
      outcome = run(save.work, { onSuccess });
    });
    unmount();
    save.resolve(1);
    expect(await outcome).toBe('done');
    expect(onSuccess).not.toHaveBeenCalled();
    expect(await run(() => Promise.resolve(2))).toBe('done');
  });
});

/** A panel whose button runs an action and, once it went through, gives way to the next step. */
function StepPanel({ work, outcome }: { work: () => Promise<void>; outcome: string | null }) {
  const action = useAction<'step'>();
  const [step, setStep] = useState(1);
  const press = () =>
    void action.run(work, {
      name: 'step',
      onSuccess: () => {
        setStep(2);
        return outcome;
      },
    });
  return (
    <main>
      <button type="button">Back</button>
      {step === 1 ? (
        <button type="button" {...action.control('step')} onClick={press}>
          {action.busy ? 'Updating…' : "I'm on my way"}
        </button>
      ) : (
        <div>
          <button type="button">I'm at the aircraft</button>
        </div>
      )}
      <OutcomeLine text={action.done} id={action.outcomeId} />
    </main>
  );
}

describe('useAction and the focus', () => {
  it.each<[string, string | null, { role: string; name: string }]>([
    ['to the next step that replaced the control', null, { role: 'button', name: "I'm at the aircraft" }],
    ['to the outcome line, which it reads', 'On your way.', { role: 'status', name: '' }],
  ])('keeps the running control focused and announced busy, then moves %s', async (_case, outcome, then) => {
    const step = held<void>();
    render(<StepPanel work={step.work} outcome={outcome} />);
    const button = screen.getByRole('button', { name: "I'm on my way" });
    button.focus();
    fireEvent.click(button);
    expect(button).toHaveFocus();
    expect(button).toHaveAttribute('aria-disabled', 'true');
    expect(button).toHaveAttribute('aria-busy', 'true');
    expect(button).not.toBeDisabled();
    fireEvent.click(button);
    expect(step.work).toHaveBeenCalledOnce();

    await act(async () => step.resolve());
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    const focused =
      then.role === 'status' ? screen.getByText('On your way.') : screen.getByRole(then.role, then);
    expect(focused).toHaveFocus();
    // A line that takes the focus is read as its words: a plain paragraph inside the live region.
    if (then.role === 'status') {
      expect(focused).not.toHaveAttribute('role');
      expect(focused.parentElement).toHaveAttribute('role', 'status');
    }
  });

  it('marks only the running control busy; the others are unavailable but keep their place', () => {
    const { result } = renderHook(() => useAction<'a' | 'b'>());
    expect(result.current.control('a')).toEqual({});
    act(() => {
      void result.current.run(() => new Promise(() => undefined), { name: 'a' });
    });
    expect(result.current.control('a')).toMatchObject({ 'aria-disabled': true, 'aria-busy': true });
    expect(result.current.control('b')).toMatchObject({ 'aria-disabled': true });
    expect(result.current.control('b')).not.toHaveProperty('aria-busy');
  });
});
