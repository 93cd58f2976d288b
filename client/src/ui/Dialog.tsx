// The one modal dialog: named by its title (or a label, or a heading inside it), holding the focus
// until it closes, and closed by Escape, by a press on its backdrop or by its own buttons; the
// focus then goes back to where it was. It does not lean on the browser's own boxes, which the
// desktop window draws its own way. It comes in three kinds:
// - `sheet`: a box over a scrim, rising from the bottom edge on phones (the default);
// - `full`: a layer over the whole window, drawn by its own class; a press on its bare background
//   is the backdrop press;
// - `drawer`: a panel on the start edge over a scrim.
import {
  useCallback,
  useEffect,
  useId,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
} from 'react';
import { createPortal } from 'react-dom';

const FOCUSABLE =
  'a[href], button:not(:disabled), input:not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex]:not([tabindex="-1"])';

export type DialogKind = 'sheet' | 'full' | 'drawer';

/** Where the focus goes when the dialog opens: the dialog box itself, or a control the opener picks. */
export type InitialFocus = 'box' | ((box: HTMLElement) => HTMLElement | null | undefined);

const KIND_CLASS: Record<DialogKind, { scrim: string | null; box: string }> = {
  sheet: { scrim: 'sheet-backdrop', box: 'sheet dialog' },
  full: { scrim: null, box: '' },
  drawer: { scrim: 'drawer-scrim', box: 'drawer' },
};

export interface DialogProps {
  /** The visible title, drawn as the dialog's heading and naming it. */
  title?: string;
  /** The dialog's name when it shows no title of its own. */
  label?: string;
  /** The id of a heading inside the dialog that names it, when it shows no title of its own. */
  labelledBy?: string;
  /** Called on Escape and on a press on the backdrop; the opener then stops rendering the dialog. */
  onClose: () => void;
  children: ReactNode;
  className?: string;
  /** The id of the text that says what the dialog is about, beyond its title. */
  describedBy?: string;
  kind?: DialogKind;
  /** Whether a press on the backdrop closes the dialog (Escape always does). */
  closeOnBackdrop?: boolean;
  /** Where the focus starts; by default on the first control, else on the box. */
  initialFocus?: InitialFocus;
  /** Keys of the dialog's own (arrows that step through its content), seen before Escape and Tab. */
  onKeyDown?: (event: KeyboardEvent<HTMLDivElement>) => void;
}

export function Dialog({
  title,
  label,
  labelledBy,
  onClose,
  children,
  className,
  describedBy,
  kind = 'sheet',
  closeOnBackdrop = true,
  initialFocus,
  onKeyDown: ownKeys,
}: DialogProps) {
  const titleId = useId();
  const box = useRef<HTMLDivElement>(null);
  const firstFocus = useRef(initialFocus);

  useEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const element = box.current;
    if (element) {
      const pick = firstFocus.current;
      const target =
        pick === 'box'
          ? element
          : ((pick ? pick(element) : element.querySelector<HTMLElement>(FOCUSABLE)) ?? element);
      target.focus({ preventScroll: true });
    }
    return () => {
      // Back to the control that opened it, if the page still has it.
      if (opener?.isConnected) opener.focus();
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    ownKeys?.(event);
    if (event.defaultPrevented) return;
    if (event.key === 'Escape') {
      event.stopPropagation();
      event.preventDefault();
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

  const onBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    // Kept from moving the focus to the page, which would undo its return to the opener.
    event.preventDefault();
    if (closeOnBackdrop) onClose();
  };

  const classes = KIND_CLASS[kind];
  const boxClass = [classes.box, className].filter(Boolean).join(' ');
  const dialog = (
    <div
      ref={box}
      className={boxClass || undefined}
      role="dialog"
      aria-modal="true"
      aria-label={title ? undefined : label}
      aria-labelledby={title ? titleId : labelledBy}
      aria-describedby={describedBy}
      tabIndex={-1}
      onKeyDown={onKeyDown}
      onMouseDown={classes.scrim ? undefined : onBackdrop}
    >
      {title && (
        <h2 id={titleId} className="dialog-title">
          {title}
        </h2>
      )}
      {children}
    </div>
  );
  return createPortal(
    classes.scrim ? (
      <div className={classes.scrim} onMouseDown={onBackdrop}>
        {dialog}
      </div>
    ) : (
      dialog
    ),
    document.body,
  );
}

export interface ConfirmDialogProps {
  title: string;
  /** What happens if the user goes on, under the title. */
  text?: string;
  confirm: string;
  /** The answer no; "Cancel" unless told. */
  cancel?: string;
  /** Whether going on cannot be undone, drawn as a danger. */
  danger?: boolean;
  onAnswer: (yes: boolean) => void;
}

/** A question with two answers; Escape and the scrim answer no. The focus starts on no. */
export function ConfirmDialog({
  title,
  text,
  confirm,
  cancel = 'Cancel',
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

/** Opens a question and resolves with its answer. */
export type Ask = (question: ConfirmQuestion) => Promise<boolean>;

/**
 * Asks a question in a ConfirmDialog and resolves with the answer: `ask` opens it, `dialog` is the
 * element to render while it is open (null otherwise).
 */
export function useConfirm(): { ask: Ask; dialog: ReactNode } {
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
