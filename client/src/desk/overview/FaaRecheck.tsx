// Mechanics the FAA's monthly file no longer lists: one row each, cleared with a note.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import { formatDateTime } from '../../ui/format/time';
import { rowActionName } from '../../ui/format/text';
import type { FaaRecheckEntry } from '../../core/api/records/desk';

export const FAA_RECHECK_EXPLANATION =
  "Their name now matches only airmen the FAA's monthly file has stopped including, most often a revoked or surrendered certificate, sometimes a name change. Look each one up in the FAA Airmen Inquiry, then suspend them in the roster below, or clear the flag if they are still certificated. They can take work until you decide.";

interface RowProps {
  entry: FaaRecheckEntry;
  busy: string | null;
  onClear: (entry: FaaRecheckEntry, note: string) => void;
}

export function FaaRecheckRow({ entry, busy, onClear }: RowProps) {
  const [note, setNote] = useState('');
  const shown = busy === `faa:${entry.id}` ? 'Saving…' : 'Still certificated: clear';
  return (
    <li className="desk-list-row">
      <span className="grow">
        <b>{entry.name}</b>
        <span className="meta">
          {` · ${entry.homeBase}`}
          {entry.flaggedAt ? ` · flagged ${formatDateTime(entry.flaggedAt)}` : ''}
        </span>
      </span>
      <input
        className="desk-inline-input"
        maxLength={500}
        placeholder="What you checked (optional)"
        aria-label={`What you checked for ${entry.name}`}
        value={note}
        onChange={(event) => setNote(event.target.value)}
      />
      <button
        type="button"
        className="secondary small"
        {...actionControl(busy !== null, busy === `faa:${entry.id}`)}
        aria-label={rowActionName(shown, entry.name)}
        onClick={() => onClear(entry, note)}
      >
        {shown}
      </button>
    </li>
  );
}

export function FaaRecheck({
  entries,
  busy,
  onClear,
}: Omit<RowProps, 'entry'> & { entries: readonly FaaRecheckEntry[] }) {
  const n = entries.length;
  return (
    <section id="faa-recheck" className="desk-panel urgent">
      <h2 className="desk-panel-head urgent">{`The FAA no longer lists ${n} approved ${n === 1 ? 'mechanic' : 'mechanics'}`}</h2>
      <p className="meta">{FAA_RECHECK_EXPLANATION}</p>
      <ul className="desk-list">
        {entries.map((entry) => (
          <FaaRecheckRow key={entry.id} entry={entry} busy={busy} onClear={onClear} />
        ))}
      </ul>
    </section>
  );
}
