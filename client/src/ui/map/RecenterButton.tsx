// The maps' recentre button, 40 px in the bottom-right corner, with its arrow.

export interface RecenterButtonProps {
  label: string;
  tooltip: string;
  onPress: () => void;
}

export function RecenterButton({ label, tooltip, onPress }: RecenterButtonProps) {
  return (
    <button
      type="button"
      className="street-map-recenter"
      aria-label={label}
      title={tooltip}
      onClick={onPress}
    >
      <svg
        className="icon"
        width={18}
        height={18}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={1.8}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
      >
        <path d="M3 11 21 3l-8 18-2-8-8-2Z" />
      </svg>
    </button>
  );
}
