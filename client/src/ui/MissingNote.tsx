/** What a form still lacks, beside the button that waits for it (`readyControl`); nothing once complete. */
export function MissingNote({ id, text }: { id: string; text: string | null }) {
  return text ? (
    <p id={id} className="field-note missing-note">
      {text}
    </p>
  ) : null;
}
