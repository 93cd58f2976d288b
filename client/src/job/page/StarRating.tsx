// Five stars in a radio group named "Rating": each named "1 star" or "N stars", filled up to the
// chosen one.
import { rovingGroup } from '../../ui/rovingGroup';

const STARS = [1, 2, 3, 4, 5] as const;

export function StarRating({ value, onChange }: { value: number; onChange: (stars: number) => void }) {
  const group = rovingGroup('radio', STARS, value, onChange);
  return (
    <div className="stars" role="radiogroup" aria-label="Rating" onKeyDown={group.onKeyDown}>
      {STARS.map((n) => (
        <button
          key={n}
          type="button"
          role="radio"
          aria-checked={value === n}
          tabIndex={group.tabIndexOf(n)}
          aria-label={n === 1 ? '1 star' : `${n} stars`}
          className={n <= value ? 'star on' : 'star'}
          onClick={() => onChange(n)}
        >
          ★
        </button>
      ))}
    </div>
  );
}
