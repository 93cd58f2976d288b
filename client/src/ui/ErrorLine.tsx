import type { ReactNode } from 'react';

export interface ErrorLineProps {
  /** The line; nothing is drawn without one. */
  text: ReactNode;
  /** The action's outcome id (`useAction`'s `outcomeId`), where its focus watch finds the line. */
  id?: string;
  /** Classes beside "error" (a page's "notice", a settings page's "settings-result"). */
  className?: string;
}

/** A failed call's line: the text given, read out as an alert; nothing when there is none. */
export function ErrorLine({ text, id, className }: ErrorLineProps) {
  return text ? (
    <p id={id} className={className ? `${className} error` : 'error'} role="alert">
      {text}
    </p>
  ) : null;
}
