// A run's outcome under a screen's head or beside its control. The live region is always on the
// page, so a text that appears in it is read out (a region inserted already holding its text often
// is not); the line inside is a plain paragraph, so when the focus is put on it (its control gone)
// it is read as what it says. `id` is the one the action names, where its focus watch looks for
// the outcome; no screen wraps this line in a region of its own.

import type { ReactNode, Ref } from 'react';

export interface OutcomeLineProps {
  text: string | null;
  /** The id of the action's outcome (`useAction`'s `outcomeId`). */
  id?: string;
  className?: string;
  /** Shown under the text, e.g. a link the action made. */
  children?: ReactNode;
  /** The line itself, for a screen that moves the focus to it on its own. */
  ref?: Ref<HTMLParagraphElement>;
}

export function OutcomeLine({ text, id, className, children, ref }: OutcomeLineProps) {
  return (
    <div role="status" className="outcome-region">
      {text && (
        <>
          <p id={id} ref={ref} className={className} tabIndex={-1}>
            {text}
          </p>
          {children}
        </>
      )}
    </div>
  );
}
