import { useEffect, useId, useRef, useState } from 'react';
import type { AirportSuggestion } from './types';

/** The one call the field makes: the service's airport look-up. */
export interface AirportSearch {
  searchAirports(text: string): Promise<AirportSuggestion[]>;
}

export const AIRPORT_SEARCH_DELAY_MS = 250;
export const AIRPORT_BLUR_CLOSE_MS = 150;

export interface AirportInputProps {
  api: AirportSearch;
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  'aria-invalid'?: boolean | 'true' | 'false';
  'aria-describedby'?: string;
}

/** A text field for an airport code that suggests airports as the user types. */
export function AirportInput({
  api,
  value,
  onChange,
  placeholder = 'KAPA, or the town',
  'aria-invalid': ariaInvalid,
  'aria-describedby': ariaDescribedBy,
}: AirportInputProps) {
  const [suggestions, setSuggestions] = useState<AirportSuggestion[]>([]);
  const [open, setOpen] = useState(false);
  // True once the user has typed since the last choice; a chosen ident starts no search.
  const typed = useRef(false);
  const blurTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const listId = useId();

  useEffect(() => {
    const text = value.trim();
    if (!typed.current || text.length < 2) return;
    let current = true;
    const timer = setTimeout(() => {
      api.searchAirports(text).then(
        (rows) => {
          if (!current) return;
          setSuggestions(rows);
          setOpen(true);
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

  const shown = open && suggestions.length > 0;

  return (
    <div className="airport-input">
      <input
        type="text"
        role="combobox"
        value={value}
        placeholder={placeholder}
        autoCapitalize="characters"
        autoCorrect="off"
        autoComplete="off"
        spellCheck={false}
        aria-expanded={shown}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-invalid={ariaInvalid}
        aria-describedby={ariaDescribedBy}
        onChange={(event) => {
          const text = event.target.value;
          typed.current = true;
          if (text.trim().length < 2) setOpen(false);
          onChange(text);
        }}
        onFocus={() => clearTimeout(blurTimer.current)}
        onBlur={() => {
          clearTimeout(blurTimer.current);
          blurTimer.current = setTimeout(() => setOpen(false), AIRPORT_BLUR_CLOSE_MS);
        }}
      />
      {shown && (
        <ul className="airport-suggestions" role="listbox" id={listId}>
          {suggestions.map((airport) => (
            <li
              key={airport.ident}
              role="option"
              aria-selected={false}
              onMouseDown={(event) => {
                event.preventDefault();
                typed.current = false;
                setOpen(false);
                onChange(airport.ident);
              }}
            >
              <span className="airport-ident">{airport.ident}</span> {airport.name}
              {airport.place && <span className="airport-place">{airport.place}</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
