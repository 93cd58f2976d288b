// A button whose text counts down ("Opens in 0:59"): what it shows follows every second, while its
// accessible name changes only at the countdown's steps, as the status regions' countdowns speak,
// so that a screen reader is not handed a new name every second.
import { useState, type ButtonHTMLAttributes } from 'react';
import { countdownStep } from './firstCall';

/** The text as it stood when the step last changed (at first, the text as it is). */
export function useSteppedText(text: string, step: number | string): string {
  const [held, setHeld] = useState({ step, text });
  if (step !== held.step) {
    setHeld({ step, text });
    return text;
  }
  return held.text;
}

export interface CountdownButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  /** What the button shows, the countdown included while it runs. */
  children: string;
  /** Seconds the countdown has left; 0 once it is not counting. */
  seconds: number;
  /** The name made from the text at the last step (with the row it acts on, say); that text by default. */
  nameOf?: (shown: string) => string;
}

export function CountdownButton({ children, seconds, nameOf, ...button }: CountdownButtonProps) {
  // Outside a countdown the text is its own step, so the name follows it at once.
  const stepped = useSteppedText(children, seconds > 0 ? countdownStep(seconds) : children);
  const name = nameOf ? nameOf(stepped) : stepped === children ? undefined : stepped;
  return (
    <button type="button" {...button} aria-label={name}>
      {children}
    </button>
  );
}
