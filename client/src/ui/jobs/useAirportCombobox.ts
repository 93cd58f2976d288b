// The state and actions of the airport field's suggestions: the look-up while typing, the list's
// open state and the option the arrow keys point at, and what the keys, a choice, leaving the field
// and sending its form do to them. `AirportInput` shows the field and `AirportSuggestions` the list.
import { useEffect, useId, useRef, useState, type ChangeEvent, type KeyboardEvent } from 'react';
import type { AirportSuggestion } from '../../core/api/records/lookups';

/** The one call the field makes: the service's airport look-up. */
export interface AirportSearch {
  searchAirports(text: string): Promise<AirportSuggestion[]>;
}

export const AIRPORT_SEARCH_DELAY_MS = 250;
export const AIRPORT_BLUR_CLOSE_MS = 150;

/** The suggestions of the airport field whose text is `value`; `onChange` takes its new text. */
export function useAirportCombobox(api: AirportSearch, value: string, onChange: (text: string) => void) {
  const [suggestions, setSuggestions] = useState<AirportSuggestion[]>([]);
  const [open, setOpen] = useState(false);
  // The option the arrow keys point at; -1 while none is.
  const [active, setActive] = useState(-1);
  // True once the user has typed since the last choice; a chosen ident starts no search.
  const typed = useRef(false);
  const blurTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const input = useRef<HTMLInputElement>(null);
  // Counts the times the form was sent: an answer to a search made before a send opens no list.
  const sends = useRef(0);
  const listId = useId();

  useEffect(() => {
    const text = value.trim();
    if (!typed.current || text.length < 2) return;
    let current = true;
    const timer = setTimeout(() => {
      const sendsBefore = sends.current;
      api.searchAirports(text).then(
        (rows) => {
          if (!current) return;
          setSuggestions(rows);
          setActive(-1);
          // An answer for a field left meanwhile (or a form sent) opens no list over the next field.
          if (document.activeElement === input.current && sends.current === sendsBefore) setOpen(true);
        },
        () => {
          // A failed look-up leaves the list as it was; the field keeps working as plain text.
        },
      );
    }, AIRPORT_SEARCH_DELAY_MS);
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [api, value]);

  useEffect(() => () => clearTimeout(blurTimer.current), []);

  // Sending the form closes the list at once, whether the form is refused or not.
  useEffect(() => {
    const form = input.current?.form;
    if (!form) return;
    const onSubmit = () => {
      sends.current += 1;
      clearTimeout(blurTimer.current);
      setOpen(false);
      setActive(-1);
    };
    form.addEventListener('submit', onSubmit);
    return () => form.removeEventListener('submit', onSubmit);
  }, []);

  useEffect(() => {
    if (active >= 0) document.getElementById(`${listId}-${active}`)?.scrollIntoView?.({ block: 'nearest' });
  }, [active, listId]);

  const shown = open && suggestions.length > 0;
  const optionId = (index: number) => `${listId}-${index}`;

  function close() {
    setOpen(false);
    setActive(-1);
  }

  function choose(airport: AirportSuggestion) {
    typed.current = false;
    close();
    onChange(airport.ident);
  }

  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    const count = suggestions.length;
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp': {
        if (count === 0) return;
        event.preventDefault();
        const down = event.key === 'ArrowDown';
        // From none, or past either end, the walk starts again at the other end.
        if (!shown || active < 0) setActive(down ? 0 : count - 1);
        else setActive((active + (down ? 1 : -1) + count) % count);
        setOpen(true);
        return;
      }
      case 'Enter':
        if (!shown) return;
        // While the list is open, Enter belongs to it: it picks the active option, or just closes.
        event.preventDefault();
        if (active >= 0) choose(suggestions[active]);
        else close();
        return;
      case 'Escape':
        if (!shown) return;
        event.preventDefault();
        event.stopPropagation();
        close();
        return;
    }
  }

  function onTextChange(event: ChangeEvent<HTMLInputElement>) {
    const text = event.target.value;
    typed.current = true;
    if (text.trim().length < 2) close();
    else setActive(-1);
    onChange(text);
  }

  return {
    input,
    listId,
    suggestions,
    shown,
    active,
    optionId,
    choose,
    onKeyDown,
    onTextChange,
    onFocus: () => clearTimeout(blurTimer.current),
    onBlur: () => {
      clearTimeout(blurTimer.current);
      blurTimer.current = setTimeout(close, AIRPORT_BLUR_CLOSE_MS);
    },
  };
}
