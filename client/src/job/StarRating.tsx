// Five stars in a radio group named "Rating": each named "1 star" or "N stars", filled up to the
// chosen one.
const STARS = [1, 2, 3, 4, 5] as const;

export function StarRating({ value, onChange }: { value: number; onChange: (stars: number) => void }) {
  return (
    <div className="stars" role="radiogroup" aria-label="Rating">
      {STARS.map((n) => (
        <button
          key={n}
          type="button"
          role="radio"
          aria-checked={value === n}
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
