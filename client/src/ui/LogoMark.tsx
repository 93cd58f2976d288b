import { BRASS, INK, LOGO_RING_ARCS, PLANE_PATH, PLANE_TRANSFORM } from './logo';

/** The brand mark. Below 40 px the ring is drawn heavier so that it stays visible. */
export function LogoMark({ size = 24 }: { size?: number }) {
  const weight = size < 40 ? 1.5 : 1;
  return (
    <svg
      className="mark"
      width={size}
      height={size}
      viewBox="0 0 100 100"
      aria-hidden="true"
      focusable="false"
    >
      {LOGO_RING_ARCS.map((arc) => (
        <path
          key={arc.d}
          d={arc.d}
          fill="none"
          strokeLinecap="round"
          strokeWidth={arc.width * weight}
          opacity={arc.opacity}
          style={{ stroke: `var(--brass, ${BRASS})` }}
        />
      ))}
      <path d={PLANE_PATH} transform={PLANE_TRANSFORM} style={{ fill: `var(--ink, ${INK})` }} />
    </svg>
  );
}
