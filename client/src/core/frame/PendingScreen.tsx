// Stands in for a screen that this build does not have yet, so that the frame can still open
// every view. It says so plainly.
export function PendingScreen({ title, onBack }: { title: string; onBack?: () => void }) {
  return (
    <main className="shell with-tabs roomy">
      <h1 className="wordmark">{title}</h1>
      <p className="lede">This screen is not part of this build yet.</p>
      {onBack && (
        <button type="button" className="link" onClick={onBack}>
          Back
        </button>
      )}
    </main>
  );
}
