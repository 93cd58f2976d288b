// A confirmation that opens in place of the control that asks for it (a second button, a note to
// write), for a step that needs more than a yes. Opened, it takes the focus; Escape closes it like
// its own Cancel; closed, the focus goes back to the control that opened it, drawn again in its place.
import { useEffect, useRef, type ReactNode } from 'react';

const FOCUSABLE =
  'button:not(:disabled), input:not(:disabled), textarea:not(:disabled), select:not(:disabled)';

export interface InlineConfirmProps {
  open: boolean;
  /** The control that opens it, shown while it is closed. */
  opener: ReactNode;
  /** The confirmation, shown while it is open. */
  children: ReactNode;
  onCancel: () => void;
  /** Where the focus starts when it opens; by default its first control. */
  initialFocus?: (area: HTMLElement) => HTMLElement | null;
}

export function InlineConfirm({ open, opener, children, onCancel, initialFocus }: InlineConfirmProps) {
  const area = useRef<HTMLDivElement>(null);
  const wasOpen = useRef(open);
  const pick = useRef(initialFocus);
  useEffect(() => {
    pick.current = initialFocus;
  });

  useEffect(() => {
    const element = area.current;
    const opened = open && !wasOpen.current;
    const closed = !open && wasOpen.current;
    wasOpen.current = open;
    if (!element) return;
    const active = document.activeElement;
    // Only a focus that was in the confirmation (or fell to the page when it went) is moved.
    const ours = active === null || active === document.body || element.contains(active);
    if (opened && ours) {
      (pick.current?.(element) ?? element.querySelector<HTMLElement>(FOCUSABLE))?.focus();
    } else if (closed && ours) {
      element.querySelector<HTMLElement>(FOCUSABLE)?.focus();
    }
  }, [open]);

  return (
    <div
      ref={area}
      className="inline-confirm"
      onKeyDown={(event) => {
        if (!open || event.key !== 'Escape') return;
        event.stopPropagation();
        onCancel();
      }}
    >
      {open ? children : opener}
    </div>
  );
}
