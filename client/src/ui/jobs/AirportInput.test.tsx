import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { expectAttributes } from '../../../test/attributes';
import { AirportInput, type AirportSearch } from './AirportInput';
import type { AirportSuggestion } from '../../core/api/records/lookups';

const CENTENNIAL: AirportSuggestion = { ident: 'KAPA', name: 'Centennial', place: 'Denver, CO' };
const ROCKY: AirportSuggestion = { ident: 'KBJC', name: 'Rocky Mountain Metro', place: null };

interface Pending {
  text: string;
  resolve: (rows: AirportSuggestion[]) => void;
  reject: (error: Error) => void;
}

function fakeApi() {
  const calls: Pending[] = [];
  const api: AirportSearch = {
    searchAirports: vi.fn(
      (text: string) =>
        new Promise<AirportSuggestion[]>((resolve, reject) => {
          calls.push({ text, resolve, reject });
        }),
    ),
  };
  return { api, calls };
}

function Harness({
  api,
  initial = '',
  onChange,
}: {
  api: AirportSearch;
  initial?: string;
  onChange?: (t: string) => void;
}) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <AirportInput
        api={api}
        value={value}
        onChange={(text) => {
          onChange?.(text);
          setValue(text);
        }}
        aria-invalid
        aria-describedby="airport-note"
      />
      <button onClick={() => setValue('KDEN')}>Set from outside</button>
    </>
  );
}

const field = () => screen.getByRole<HTMLInputElement>('combobox');
/** Types into the field, as a user does: with the focus in it. */
const type = (text: string) => {
  field().focus();
  fireEvent.change(field(), { target: { value: text } });
};
const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const answer = async (call: Pending, rows: AirportSuggestion[]) => {
  await act(async () => call.resolve(rows));
};
/** Types "KA" and lets the first search answer with the rows. */
const listFirst = async (calls: Pending[], rows: AirportSuggestion[]) => {
  type('KA');
  wait(250);
  await answer(calls[0], rows);
};
const options = () => screen.queryAllByRole('option').map((o) => o.textContent);

describe('AirportInput', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('searches 250 ms after the last change with the trimmed text, and lists the answer', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    type('K');
    type('KA');
    wait(200);
    type('  KAP ');
    wait(249);
    expect(api.searchAirports).not.toHaveBeenCalled();
    wait(1);
    expect(api.searchAirports).toHaveBeenCalledTimes(1);
    expect(calls[0].text).toBe('KAP');
    expect(field()).toHaveAttribute('aria-expanded', 'false');

    await answer(calls[0], [CENTENNIAL, ROCKY]);
    expect(options()).toEqual(['KAPA CentennialDenver, CO', 'KBJC Rocky Mountain Metro']);
    expect(screen.getByRole('listbox').id).toBe(field().getAttribute('aria-controls'));
    expect(field()).toHaveAttribute('aria-expanded', 'true');
    expect(screen.getAllByRole('option')[0].querySelector('.airport-ident')).toHaveTextContent('KAPA');
    expect(screen.getAllByRole('option')[0].querySelector('.airport-place')).toHaveTextContent('Denver, CO');
    expect(screen.getAllByRole('option')[1].querySelector('.airport-place')).toBeNull();
  });

  it('drops an answer that arrives after a newer change', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    type('KA');
    wait(250);
    type('KB');
    await answer(calls[0], [CENTENNIAL]);
    expect(options()).toEqual([]);
    wait(250);
    await answer(calls[1], [ROCKY]);
    expect(options()).toEqual(['KBJC Rocky Mountain Metro']);
  });

  it('shows nothing for an empty answer and keeps the list as it was when a search fails', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    type('KA');
    wait(250);
    await answer(calls[0], []);
    expect(screen.queryByRole('listbox')).toBeNull();

    type('KAP');
    wait(250);
    await answer(calls[1], [CENTENNIAL]);
    type('KAPX');
    wait(250);
    await act(async () => calls[2].reject(new Error('offline')));
    expect(options()).toEqual(['KAPA CentennialDenver, CO']);
  });

  it('puts the chosen ident in the field, closes the list and does not search again', async () => {
    const { api, calls } = fakeApi();
    const onChange = vi.fn();
    render(<Harness api={api} onChange={onChange} />);
    type('centen');
    wait(250);
    await answer(calls[0], [CENTENNIAL]);
    const option = screen.getByRole('option');
    const pressed = fireEvent.mouseDown(option);
    expect(pressed).toBe(false); // default prevented: the focus stays in the field
    expect(onChange).toHaveBeenLastCalledWith('KAPA');
    expect(field()).toHaveValue('KAPA');
    expect(screen.queryByRole('listbox')).toBeNull();
    wait(1000);
    expect(api.searchAirports).toHaveBeenCalledTimes(1);
  });

  it('closes the list when the text falls below two characters', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    await listFirst(calls, [CENTENNIAL]);
    type(' K ');
    expect(screen.queryByRole('listbox')).toBeNull();
    wait(1000);
    expect(api.searchAirports).toHaveBeenCalledTimes(1);
  });

  it('does not search for a value set from outside', () => {
    const { api } = fakeApi();
    render(<Harness api={api} initial="KAPA" />);
    fireEvent.click(screen.getByRole('button', { name: 'Set from outside' }));
    wait(1000);
    expect(api.searchAirports).not.toHaveBeenCalled();
    expect(field()).toHaveValue('KDEN');
  });

  it('closes the list 150 ms after the field loses the focus', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    await listFirst(calls, [CENTENNIAL]);
    fireEvent.blur(field());
    wait(149);
    expect(screen.getByRole('listbox')).toBeInTheDocument();
    wait(1);
    expect(screen.queryByRole('listbox')).toBeNull();
  });

  it('opens no list for an answer that arrives after the field lost the focus', async () => {
    const { api, calls } = fakeApi();
    render(<Harness api={api} />);
    type('KA');
    wait(250);
    field().blur();
    await answer(calls[0], [CENTENNIAL]);
    expect(screen.queryByRole('listbox')).toBeNull();
    expect(field()).toHaveAttribute('aria-expanded', 'false');
  });

  it.each([
    ['with the list open', true],
    ['before the answer came', false],
  ])('closes the list when its form is sent %s, even though the form is refused', async (_, first) => {
    const { api, calls } = fakeApi();
    render(
      <form onSubmit={(event) => event.preventDefault()}>
        <Harness api={api} />
        <input aria-label="Next field" />
        <button type="submit">Send</button>
      </form>,
    );
    type('KA');
    wait(250);
    if (first) await answer(calls[0], [CENTENNIAL]);
    // A refusal puts the focus back in the field, as the first one in error.
    fireEvent.submit(field().form!);
    field().focus();
    if (!first) await answer(calls[0], [CENTENNIAL]);
    expect(screen.queryByRole('listbox')).toBeNull();
  });

  it('cancels its timers and voids a pending answer when unmounted', async () => {
    const { api, calls } = fakeApi();
    const { unmount } = render(<Harness api={api} />);
    type('KA');
    wait(250);
    type('KAP');
    fireEvent.blur(field());
    unmount();
    expect(vi.getTimerCount()).toBe(0);
    await answer(calls[0], [CENTENNIAL]);
    expect(api.searchAirports).toHaveBeenCalledTimes(1);
  });

  it('asks for capitals without correction and passes its field wiring through', () => {
    const { api } = fakeApi();
    render(<Harness api={api} />);
    expectAttributes(field(), {
      placeholder: 'KAPA, or the town',
      autocapitalize: 'characters',
      autocorrect: 'off',
      spellcheck: 'false',
      'aria-autocomplete': 'list',
      'aria-invalid': 'true',
      'aria-describedby': 'airport-note',
    });
  });

  it('shows airport names from the service as text', async () => {
    const { api, calls } = fakeApi();
    const { container } = render(<Harness api={api} />);
    type('KA');
    wait(250);
    await answer(calls[0], [{ ident: 'K<b>', name: '<b>x</b>', place: '<img src=x>' }]);
    expect(container.querySelector('b, img')).toBeNull();
    expect(options()).toEqual(['K<b> <b>x</b><img src=x>']);
  });

  describe('from the keyboard', () => {
    const DENVER: AirportSuggestion = { ident: 'KDEN', name: 'Denver International', place: 'Denver, CO' };
    const key = (name: string) => fireEvent.keyDown(field(), { key: name });
    const activeIdent = () => {
      const id = field().getAttribute('aria-activedescendant');
      if (!id) return null;
      const option = document.getElementById(id);
      expect(option).toHaveAttribute('aria-selected', 'true');
      return option?.querySelector('.airport-ident')?.textContent ?? null;
    };

    it.each([
      ['down once', ['ArrowDown'], 'KAPA'],
      ['down twice', ['ArrowDown', 'ArrowDown'], 'KBJC'],
      ['down past the end wraps', ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown'], 'KAPA'],
      ['up from none takes the last', ['ArrowUp'], 'KDEN'],
      ['up past the start wraps', ['ArrowDown', 'ArrowUp'], 'KDEN'],
      ['no key, no active option', [], null],
    ])('%s', async (_name, keys, expected) => {
      const { api, calls } = fakeApi();
      render(<Harness api={api} />);
      await listFirst(calls, [CENTENNIAL, ROCKY, DENVER]);
      keys.forEach(key);
      expect(activeIdent()).toBe(expected);
      expect(
        screen.getAllByRole('option').filter((o) => o.getAttribute('aria-selected') === 'true'),
      ).toHaveLength(expected ? 1 : 0);
    });

    it('picks the active option with Enter without submitting the form, then lets Enter submit', async () => {
      const { api, calls } = fakeApi();
      const submit = vi.fn((event: Event) => event.preventDefault());
      render(
        <form onSubmit={(e) => submit(e.nativeEvent)}>
          <Harness api={api} />
        </form>,
      );
      type('denver');
      wait(250);
      await answer(calls[0], [CENTENNIAL, DENVER]);
      key('ArrowDown');
      key('ArrowDown');
      const enter = fireEvent.keyDown(field(), { key: 'Enter' });
      expect(enter).toBe(false); // default prevented: no implicit submission
      expect(field()).toHaveValue('KDEN');
      expect(screen.queryByRole('listbox')).toBeNull();
      expect(field()).not.toHaveAttribute('aria-activedescendant');
      expect(field()).toHaveAttribute('aria-expanded', 'false');
      // With the list closed, Enter is the form's again.
      expect(fireEvent.keyDown(field(), { key: 'Enter' })).toBe(true);
      wait(1000);
      expect(api.searchAirports).toHaveBeenCalledTimes(1);
    });

    it('closes with Enter when no option is active, keeping the typed text', async () => {
      const { api, calls } = fakeApi();
      render(<Harness api={api} />);
      await listFirst(calls, [CENTENNIAL]);
      expect(fireEvent.keyDown(field(), { key: 'Enter' })).toBe(false);
      expect(field()).toHaveValue('KA');
      expect(screen.queryByRole('listbox')).toBeNull();
    });

    it('closes with Escape, which goes no further, and opens again with the arrow keys', async () => {
      const { api, calls } = fakeApi();
      const outer = vi.fn();
      render(
        <div onKeyDown={(e) => outer(e.key)}>
          <Harness api={api} />
        </div>,
      );
      await listFirst(calls, [CENTENNIAL, ROCKY]);
      key('ArrowDown');
      key('Escape');
      expect(screen.queryByRole('listbox')).toBeNull();
      expect(field()).toHaveValue('KA');
      expect(field()).not.toHaveAttribute('aria-activedescendant');
      expect(outer).not.toHaveBeenCalledWith('Escape');
      // Escape with the list closed is left to whoever listens around the field.
      key('Escape');
      expect(outer).toHaveBeenCalledWith('Escape');
      key('ArrowUp');
      expect(activeIdent()).toBe('KBJC');
    });

    it('starts the walk again when the text changes', async () => {
      const { api, calls } = fakeApi();
      render(<Harness api={api} />);
      await listFirst(calls, [CENTENNIAL, ROCKY]);
      key('ArrowDown');
      type('KAP');
      expect(field()).not.toHaveAttribute('aria-activedescendant');
      wait(250);
      await answer(calls[1], [ROCKY, CENTENNIAL]);
      key('ArrowDown');
      expect(activeIdent()).toBe('KBJC');
    });
  });
});
