// Marks the place of a panel that this build does not have yet, and says so plainly.
export function StandInPanel({ title }: { title: string }) {
  return (
    <section className="panel stand-in" aria-label={title}>
      <h2 className="eyebrow">{title}</h2>
      <p className="meta">This part of the job page is not in this build yet.</p>
    </section>
  );
}
