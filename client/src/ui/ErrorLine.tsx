/** A failed call's line: the text given, read out as an alert; nothing when there is none. */
export function ErrorLine({ text }: { text: string | null }) {
  return text ? (
    <p className="error" role="alert">
      {text}
    </p>
  ) : null;
}
