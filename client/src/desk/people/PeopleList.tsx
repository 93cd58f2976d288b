// Every account, newest first, searchable by name or e-mail; choosing one shows their page in the
// list's place, and going back finds the list as it was. "More" continues the search on the
// screen: the text that was submitted, not whatever has been typed in the field since.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useLoad } from '../../ui/useLoad';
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

/** One page of a search: its text, where it continues, and the people of the pages before it. */
interface PageAsked {
  q: string;
  cursor: string | null;
  before: PersonSummary[];
}

export function PeopleList({ api, onOpenChat }: PeopleListProps) {
  const [text, setText] = useState('');
  /** The search and page the list on screen answers (or is about to). */
  const [asked, setAsked] = useState<PageAsked>({ q: '', cursor: null, before: [] });
  const [openId, setOpenId] = useState<string | null>(null);
  // The list stays up while a new search or the next page is on its way, and when one fails.
  const list = useLoad(
    async () => {
      const answer = await api.people(asked.q, asked.cursor);
      return { people: [...asked.before, ...answer.people], next: answer.next };
    },
    [api, asked],
    { keepAcrossChanges: true },
  );
  const people = list.data?.people ?? null;
  const next = list.data?.next ?? null;
  const error = list.status === 'failed' ? deskLoadError(list.error, 'The people list') : null;

  const search = (event: FormEvent) => {
    event.preventDefault();
    setAsked({ q: text.trim(), cursor: null, before: [] });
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
      <OutcomeLine text={error} className="banner-offline" />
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
        <button
          type="button"
          className="link"
          onClick={() => setAsked({ q: asked.q, cursor: next, before: people ?? [] })}
        >
          More
        </button>
      )}
    </section>
  );
}
