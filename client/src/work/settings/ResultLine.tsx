// A page's result line: a status line when the action went through, an error when it did not.
export interface Result {
  ok: boolean;
  text: string;
}

export function ResultLine({ result }: { result: Result | null }) {
  if (!result) return null;
  return result.ok ? (
    <p className="field-label settings-result" role="status">
      {result.text}
    </p>
  ) : (
    <p className="error settings-result" role="alert">
      {result.text}
    </p>
  );
}
