// The box of a question that comes while the user is on another screen (an offer card, a one-time
// question). It is not modal: the page stays usable behind it. Its focus (taken when it appears,
// reached with one key while the user types, given back when it goes) is `useAlertFocus`'s, on the
// same ref.
import type { ReactNode, RefObject } from 'react';

export interface AlertBoxProps {
  boxRef: RefObject<HTMLDivElement | null>;
  /** `alertdialog` for a question with a deadline, `dialog` for one that can wait. */
  role: 'dialog' | 'alertdialog';
  className: string;
  /** The box's name, when no text inside it names it. */
  label?: string;
  /** The id of the text inside the box that names it. */
  labelledBy?: string;
  describedBy?: string;
  children: ReactNode;
}

export function AlertBox({
  boxRef,
  role,
  className,
  label,
  labelledBy,
  describedBy,
  children,
}: AlertBoxProps) {
  return (
    <div
      ref={boxRef}
      tabIndex={-1}
      className={className}
      role={role}
      aria-label={label}
      aria-labelledby={labelledBy}
      aria-describedby={describedBy}
    >
      {children}
    </div>
  );
}
