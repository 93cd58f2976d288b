// Every account, newest first, searchable by name or e-mail; choosing one shows their page in the
// list's place, and going back finds the list as it was. "More" continues the search on the
// screen: the text that was submitted, not whatever has been typed in the field since.
import { useCallback, useEffect, useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { STALE_RESPONSE, useLatestResponse } from '../../core/api/polling';
import { formatDateTime } from '../../ui/format/time';
import { deskLoadError } from '../deskErrors';
import { PersonPage } from './PersonPage';
import { Field } from '../../ui/Field';
import type { PersonSummary } from '../../core/api/records/deskPeople';

export interface PeopleListProps {
  api: ApiClient;
  onOpenChat: (jobId: string) => void;
}

export function personLine(person: PersonSummary): string {
  return (
    person.roleLabel +
    (person.sandbox ? ' · review account' : '') +
    ` · joined ${formatDateTime(person.joined)}` +
    (person.nameIncomplete ? ' · no last name' : '')
  );
}

export function PeopleList({ api, onOpenChat }: PeopleListProps) {
  const [text, setText] = useState('');
  /** The search the list on screen answers. */
  const [submitted, setSubmitted] = useState('');
  const [people, setPeople] = useState<PersonSummary[] | null>(null);
  const [next, setNext] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [openId, setOpenId] = useState<string | null>(null);
  const latest = useLatestResponse();

  const ask = useCallback(
    (q: string, cursor: string | null) => {
      latest(api.people(q, cursor)).then(
        (answer) => {
          if (answer === STALE_RESPONSE) return;
          setPeople((shown) => (cursor === null ? answer.people : [...(shown ?? []), ...answer.people]));
          setNext(answer.next);
          setError(null);
        },
        (failure: unknown) => {
          const message = deskLoadError(failure, 'The people list');
          if (message !== null) setError(message);
        },
      );
    },
    [api, latest],
  );

  useEffect(() => ask('', null), [ask]);

  const search = (event: FormEvent) => {
    event.preventDefault();
    const q = text.trim();
    setSubmitted(q);
    ask(q, null);
  };

  if (openId !== null)
    return <PersonPage api={api} id={openId} onBack={() => setOpenId(null)} onOpenChat={onOpenChat} />;

  return (
    <section className="desk-panel">
      <h2 className="desk-h">People</h2>
      <p className="meta">
        Newest first. Open someone to see their messages; their contact details need a code from their phone.
      </p>
      <form className="desk-search" onSubmit={search}>
        <Field label="Name or email" className="grow">
          <input
            value={text}
            autoComplete="off"
            autoCapitalize="none"
            onChange={(e) => setText(e.target.value)}
          />
        </Field>
        <button type="submit" className="secondary">
          Search
        </button>
      </form>
      <div role="status">{error && <p className="banner-offline">{error}</p>}</div>
      {people === null && !error && <p className="lede">Loading…</p>}
      {people?.length === 0 && <p className="desk-empty">Nobody matches.</p>}
      {people && people.length > 0 && (
        <div className="desk-list people-list">
          {people.map((person) => (
            <button key={person.id} type="button" className="person-row" onClick={() => setOpenId(person.id)}>
              <span className="person-name">{person.name}</span>
              <span className="meta">{personLine(person)}</span>
            </button>
          ))}
        </div>
      )}
      {next !== null && (
        <button type="button" className="link" onClick={() => ask(submitted, next)}>
          More
        </button>
      )}
    </section>
  );
}
