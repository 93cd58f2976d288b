// The one modal dialog: over a scrim, named by its title, holding the focus until it closes, and
// closed by Escape, by a press on the scrim or by its own buttons; the focus then goes back to
// where it was. It does not lean on the browser's own boxes, which the desktop window draws its
// own way.
import { useCallback, useEffect, useId, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

const FOCUSABLE =
  'a[href], button:not(:disabled), input:not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex]:not([tabindex="-1"])';

export interface DialogProps {
  title: string;
  /** Called on Escape and on a press on the scrim; the opener then stops rendering the dialog. */
  onClose: () => void;
  children: ReactNode;
  className?: string;
  /** The id of the text that says what the dialog is about, beyond its title. */
  describedBy?: string;
}

export function Dialog({ title, onClose, children, className, describedBy }: DialogProps) {
  const titleId = useId();
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const first = box.current?.querySelector<HTMLElement>(FOCUSABLE);
    (first ?? box.current)?.focus();
    return () => {
      // Back to the control that opened it, if the page still has it.
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onClose();
      return;
    }
    if (event.key !== 'Tab' || !box.current) return;
    const stops = [...box.current.querySelectorAll<HTMLElement>(FOCUSABLE)];
    if (stops.length === 0) {
      event.preventDefault();
      return;
    }
    const first = stops[0];
    const last = stops[stops.length - 1];
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === box.current)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  };

  return createPortal(
    <div
      className="sheet-backdrop"
      onMouseDown={(event) => {
        if (event.target !== event.currentTarget) return;
        // Kept from moving the focus to the page, which would undo its return to the opener.
        event.preventDefault();
        onClose();
      }}
    >
      <div
        ref={box}
        className={className ? `sheet dialog ${className}` : 'sheet dialog'}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={describedBy}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <h2 id={titleId} className="dialog-title">
          {title}
        </h2>
        {children}
      </div>
    </div>,
    document.body,
  );
}

export interface ConfirmDialogProps {
  title: string;
  /** What happens if the user goes on, under the title. */
  text?: string;
  confirm: string;
  cancel: string;
  /** Whether going on cannot be undone, drawn as a danger. */
  danger?: boolean;
  onAnswer: (yes: boolean) => void;
}

/** A question with two answers; Escape and the scrim answer no. The focus starts on no. */
export function ConfirmDialog({
  title,
  text,
  confirm,
  cancel,
  danger = false,
  onAnswer,
}: ConfirmDialogProps) {
  const textId = useId();
  return (
    <Dialog title={title} onClose={() => onAnswer(false)} describedBy={text ? textId : undefined}>
      {text && (
        <p id={textId} className="dialog-text">
          {text}
        </p>
      )}
      <div className="actions dialog-actions">
        <button type="button" className="secondary" onClick={() => onAnswer(false)}>
          {cancel}
        </button>
        <button type="button" className={danger ? 'danger' : undefined} onClick={() => onAnswer(true)}>
          {confirm}
        </button>
      </div>
    </Dialog>
  );
}

export type ConfirmQuestion = Omit<ConfirmDialogProps, 'onAnswer'>;

/**
 * Asks a question in a ConfirmDialog and resolves with the answer: `ask` opens it, `dialog` is the
 * element to render while it is open (null otherwise).
 */
export function useConfirm(): { ask: (question: ConfirmQuestion) => Promise<boolean>; dialog: ReactNode } {
  const [asked, setAsked] = useState<{ question: ConfirmQuestion; answer: (yes: boolean) => void } | null>(
    null,
  );
  const ask = useCallback(
    (question: ConfirmQuestion) =>
      new Promise<boolean>((resolve) => {
        setAsked({ question, answer: resolve });
      }),
    [],
  );
  const dialog = asked && (
    <ConfirmDialog
      {...asked.question}
      onAnswer={(yes) => {
        setAsked(null);
        asked.answer(yes);
      }}
    />
  );
  return { ask, dialog };
}
