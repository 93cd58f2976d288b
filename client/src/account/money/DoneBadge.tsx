// A finished step: a card that scales in and draws a check in a circle beside its label, with a
// line under it.
export function DoneBadge({ label, detail }: { label: string; detail: string }) {
  return (
    <div className="done-badge" role="status">
      <svg width="22" height="22" viewBox="0 0 24 24" aria-hidden="true" className="done-mark">
        <circle
          className="done-ring"
          cx="12"
          cy="12"
          r="10"
          pathLength={63}
          fill="none"
          stroke="currentColor"
          strokeWidth="1.5"
        />
        <path
          className="done-tick"
          pathLength={16}
          d="m7.5 12.5 3 3 6-6.5"
          fill="none"
          stroke="currentColor"
          strokeWidth="1.8"
          strokeLinecap="round"
        />
      </svg>
      <span>
        <strong>{label}</strong>
        <span className="done-detail">{detail}</span>
      </span>
    </div>
  );
}
