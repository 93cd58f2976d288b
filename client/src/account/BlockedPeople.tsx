// The people this account has blocked, each unblocked from here.
import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { useLoad } from '../ui/useLoad';

export function BlockedPeople({ api }: { api: ApiClient }) {
  const loaded = useLoad(() => api.blocks(), [api]);
  // A failed load shows the list as empty.
  const people = loaded.status === 'failed' ? [] : loaded.data;
  const [lifting, setLifting] = useState<string | null>(null);

  async function unblock(id: string) {
    setLifting(id);
    try {
      await api.unblock(id);
      if (people) loaded.set(people.filter((p) => p.id !== id));
    } catch {
      // The row stays; nothing changed.
    } finally {
      setLifting(null);
    }
  }

  if (people === null) return <p className="muted">Loading…</p>;
  if (people.length === 0)
    return (
      <p className="section-note">
        You haven&apos;t blocked anyone. To block someone, open a job you shared with them and choose Block at
        the bottom: you won&apos;t message each other or be matched again.
      </p>
    );
  return (
    <section className="section" aria-labelledby="blocked-heading">
      <h2 id="blocked-heading">Blocked</h2>
      <p className="section-note">You won&apos;t message these people or be matched with them on a job.</p>
      <ul className="settings-list">
        {people.map((person) => (
          <li key={person.id} className="settings-item">
            <span>{person.name}</span>
            <button
              type="button"
              className="secondary"
              disabled={lifting !== null}
              onClick={() => void unblock(person.id)}
            >
              {lifting === person.id ? 'Unblocking…' : 'Unblock'}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
