import { useState } from 'react';

export interface SteppedStatusProps {
  /** What the screen shows, changing as often as it likes (a countdown's every second). */
  text: string;
  /** What makes the text worth reading out: the text is announced each time this changes. */
  step: number | string;
}

/**
 * A line that changes often, shown as it is, with a live region of its own that speaks it only at
 * its steps. The region is there from the start and empty, so its first words are announced.
 */
export function SteppedStatus({ text, step }: SteppedStatusProps) {
  const [lastStep, setLastStep] = useState(step);
  const [spoken, setSpoken] = useState('');
  if (step !== lastStep) {
    setLastStep(step);
    setSpoken(text);
  }
  return (
    <>
      <span>{text}</span>
      <span className="visually-hidden" role="status">
        {spoken}
      </span>
    </>
  );
}
