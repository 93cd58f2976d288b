import { AirportSuggestions } from './AirportSuggestions';
import { useAirportCombobox, type AirportSearch } from './useAirportCombobox';

export { AIRPORT_BLUR_CLOSE_MS, AIRPORT_SEARCH_DELAY_MS, type AirportSearch } from './useAirportCombobox';

export interface AirportInputProps {
  api: AirportSearch;
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  'aria-invalid'?: boolean | 'true' | 'false';
  'aria-describedby'?: string;
}

/**
 * A text field for an airport code that suggests airports as the user types: a combobox whose
 * list is walked with the arrow keys (the active option announced through aria-activedescendant),
 * picked with Enter and closed with Escape, so a search by town ends without a pointer. The
 * suggestions' state and actions live in `useAirportCombobox`.
 */
export function AirportInput({
  api,
  value,
  onChange,
  placeholder = 'KAPA, or the town',
  'aria-invalid': ariaInvalid,
  'aria-describedby': ariaDescribedBy,
}: AirportInputProps) {
  const combobox = useAirportCombobox(api, value, onChange);
  const { input, listId, suggestions, shown, active, optionId, choose } = combobox;
  const { onTextChange, onFocus, onBlur, onKeyDown } = combobox;
  return (
    <div className="airport-input">
      <input
        ref={input}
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
        aria-activedescendant={shown && active >= 0 ? optionId(active) : undefined}
        aria-invalid={ariaInvalid}
        aria-describedby={ariaDescribedBy}
        onChange={onTextChange}
        onFocus={onFocus}
        onBlur={onBlur}
        onKeyDown={onKeyDown}
      />
      {shown && (
        <AirportSuggestions
          listId={listId}
          suggestions={suggestions}
          active={active}
          optionId={optionId}
          choose={choose}
        />
      )}
    </div>
  );
}
