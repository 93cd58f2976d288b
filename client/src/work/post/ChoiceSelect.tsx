// A drop-down of one member's choices, each shown by its label, with an optional first row that
// stands for no choice yet ("Choose…"). Other attributes (the `Field`'s description and error
// wiring among them) go to the select itself.
import type { SelectHTMLAttributes } from 'react';

export interface ChoiceSelectProps<T extends string> extends Omit<
  SelectHTMLAttributes<HTMLSelectElement>,
  'value' | 'onChange'
> {
  value: T | '';
  choices: readonly T[];
  labels: Readonly<Record<T, string>>;
  /** The first row's words, chosen while nothing is; without it, a choice is always made. */
  blank?: string;
  onChange: (value: T | '') => void;
}

export function ChoiceSelect<T extends string>({
  value,
  choices,
  labels,
  blank,
  onChange,
  ...select
}: ChoiceSelectProps<T>) {
  return (
    <select
      {...select}
      value={value}
      onChange={(e) => onChange(choices.find((choice) => choice === e.target.value) ?? '')}
    >
      {blank !== undefined && <option value="">{blank}</option>}
      {choices.map((choice) => (
        <option key={choice} value={choice}>
          {labels[choice]}
        </option>
      ))}
    </select>
  );
}
