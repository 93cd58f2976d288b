// A take-the-job button that waits out a countdown ("Opens in 0:59"). What it shows follows every
// second, while its accessible name changes only at the countdown's steps, as the status regions'
// countdowns speak: the shown words are hidden from assistive technology and a hidden copy taken at
// the last step names the button instead (one piece of text, so that it reads the same in every
// browser), and a screen reader is not handed a new name every second.
import { useState, type ButtonHTMLAttributes } from 'react';
import { rowActionName } from '../format/text';
import { countdownStep, formatMinSec } from './firstCall';

const shown = (time: string): string => `Opens in ${time}`;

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
  /** The words once no countdown runs ("Accept", "Accepting…"). */
  children: string;
  /** Seconds the countdown has left; while above 0 the button reads "Opens in m:ss". */
  seconds: number;
  /** The row the button acts on, added to its name ("Opens in 1:00: N88CS"). */
  row?: string;
}

export function CountdownButton({ children, seconds, row, ...button }: CountdownButtonProps) {
  const counting = seconds > 0;
  const time = counting ? formatMinSec(seconds) : '';
  const named = useSteppedText(time, counting ? countdownStep(seconds) : 'none');
  if (!counting) {
    return (
      <button
        type="button"
        {...button}
        aria-label={row === undefined ? undefined : rowActionName(children, row)}
      >
        {children}
      </button>
    );
  }
  return (
    <button type="button" {...button}>
      <span className="visually-hidden">
        {row === undefined ? shown(named) : rowActionName(shown(named), row)}
      </span>
      <span aria-hidden="true">{shown(time)}</span>
    </button>
  );
}
