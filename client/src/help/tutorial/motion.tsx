// The explainer's motion: blocks that rise into place once they come into view, figures that
// count up to their value, and the reduced-motion rule that shows all of it at once.
import {
  createContext,
  useContext,
  useEffect,
  useRef,
  useState,
  type ElementType,
  type ReactNode,
} from 'react';
import { prefersReducedMotion } from '../../ui/reducedMotion';

/** Whether the surrounding Reveal has come into view. */
export const MotionContext = createContext(false);

export const LADDER_MOTION_STYLES = `
.lm-wait .lm-up { opacity: 0; transform: translateY(18px); }
.lm-go .lm-up {
  opacity: 1;
  transform: none;
  transition: opacity 0.6s cubic-bezier(.2,.8,.2,1), transform 0.6s cubic-bezier(.2,.8,.2,1);
  transition-delay: calc(var(--i, 0) * 90ms);
}
.lm-go .lm-glow { animation: lm-glow 3.2s ease-in-out 1.1s infinite; }
@keyframes lm-glow {
  0%, 100% { box-shadow: 0 0 0 0 rgba(201, 168, 106, 0); }
  50% { box-shadow: 0 0 22px 2px rgba(201, 168, 106, 0.35); }
}
.lm-num { font-variant-numeric: tabular-nums; }
.lm-sr {
  position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0;
  overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap;
}
@media (prefers-reduced-motion: reduce) {
  .lm-wait .lm-up, .lm-go .lm-up { opacity: 1; transform: none; transition: none; }
  .lm-go .lm-glow { animation: none; }
}
`;

/** The explainer's one copy of its motion styles. */
export function LadderMotionStyles() {
  return <style data-ladder-motion="">{LADDER_MOTION_STYLES}</style>;
}

export interface RevealProps {
  children: ReactNode;
  className?: string;
  as?: ElementType;
}

/** A block that waits ("lm-wait") until a fifth of it is in view, then goes ("lm-go"), once. */
export function Reveal({ children, className = '', as: Tag = 'div' }: RevealProps) {
  const ref = useRef<HTMLElement | null>(null);
  const [revealed, setRevealed] = useState(false);

  useEffect(() => {
    const element = ref.current;
    if (prefersReducedMotion() || typeof IntersectionObserver === 'undefined' || !element) {
      const frame = requestAnimationFrame(() => setRevealed(true));
      return () => cancelAnimationFrame(frame);
    }
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting && entry.intersectionRatio >= 0.2)) {
          setRevealed(true);
          observer.disconnect();
        }
      },
      { threshold: [0, 0.2] },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const classes = [className, revealed ? 'lm-go' : 'lm-wait'].filter(Boolean).join(' ');
  return (
    <MotionContext.Provider value={revealed}>
      <Tag ref={ref} className={classes}>
        {children}
      </Tag>
    </MotionContext.Provider>
  );
}

export interface CountUpProps {
  to: number;
  from?: number;
  format: (value: number) => string;
  ms?: number;
  delay?: number;
}

/** Eases out (cubic) from `from` to `to` once its Reveal has come into view. */
export function CountUp({ to, from = 0, format, ms = 1100, delay = 0 }: CountUpProps) {
  const revealed = useContext(MotionContext);
  const [value, setValue] = useState(from);

  useEffect(() => {
    if (!revealed) return;
    const reduced = prefersReducedMotion();
    let frame = 0;
    let start: number | null = null;
    const step = (now: number) => {
      start ??= now + (reduced ? 0 : delay);
      const u = reduced ? 1 : Math.min(1, Math.max(0, (now - start) / ms));
      setValue(from + (to - from) * (1 - (1 - u) ** 3));
      if (u < 1) frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => cancelAnimationFrame(frame);
  }, [revealed, from, to, ms, delay]);

  return (
    <>
      <span className="lm-num" aria-hidden="true">
        {format(value)}
      </span>
      <span className="lm-sr">{format(to)}</span>
    </>
  );
}
