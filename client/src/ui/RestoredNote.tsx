/** Said at the top of a form that opened with what the user typed before their session ended (`useDraft`). */
export const DRAFT_RESTORED_TEXT = 'What you typed here before your session ended is back.';

export function RestoredNote({ restored }: { restored: boolean }) {
  return restored ? <p className="notice restored-note">{DRAFT_RESTORED_TEXT}</p> : null;
}
