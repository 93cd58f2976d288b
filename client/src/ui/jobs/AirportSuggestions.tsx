import type { AirportSuggestion } from '../../core/api/records/lookups';

export interface AirportSuggestionsProps {
  listId: string;
  suggestions: AirportSuggestion[];
  /** The option the arrow keys point at; -1 while none is. */
  active: number;
  optionId: (index: number) => string;
  choose: (airport: AirportSuggestion) => void;
}

/** The airport field's list of suggestions: each airport's code, name and place, picked by a click. */
export function AirportSuggestions({
  listId,
  suggestions,
  active,
  optionId,
  choose,
}: AirportSuggestionsProps) {
  return (
    <ul className="airport-suggestions" role="listbox" id={listId}>
      {suggestions.map((airport, index) => (
        <li
          key={airport.ident}
          id={optionId(index)}
          role="option"
          aria-selected={index === active}
          className={index === active ? 'active' : undefined}
          onMouseDown={(event) => {
            // The field keeps the focus: the choice is made before it could be left.
            event.preventDefault();
            choose(airport);
          }}
        >
          <span className="airport-ident">{airport.ident}</span> {airport.name}
          {airport.place && <span className="airport-place">{airport.place}</span>}
        </li>
      ))}
    </ul>
  );
}
