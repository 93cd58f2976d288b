// A search form of the overview: its own text, a submit button, and "Clear" while a search is set.
// The text is emptied only by "Clear".
import { useState } from 'react';
import { Field } from '../../ui/Field';

interface Props {
  label: string;
  placeholder: string;
  maxLength: number;
  button: string;
  /** A search is set: "Clear" shows. */
  active: boolean;
  /** The trimmed text, or undefined for none. */
  onSearch: (text: string | undefined) => void;
  role?: 'search';
}

export function DeskSearchForm({ label, placeholder, maxLength, button, active, onSearch, role }: Props) {
  const [text, setText] = useState('');
  return (
    <form
      className="desk-search"
      role={role}
      onSubmit={(event) => {
        event.preventDefault();
        onSearch(text.trim() || undefined);
      }}
    >
      <Field label={label} className="grow">
        <input
          type="search"
          placeholder={placeholder}
          maxLength={maxLength}
          value={text}
          onChange={(event) => setText(event.target.value)}
        />
      </Field>
      <button type="submit" className="secondary">
        {button}
      </button>
      {active && (
        <button
          type="button"
          className="link"
          onClick={() => {
            setText('');
            onSearch(undefined);
          }}
        >
          Clear
        </button>
      )}
    </form>
  );
}
