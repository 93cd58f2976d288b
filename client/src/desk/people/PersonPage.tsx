// One person as the desk sees them: their standing, their contact details (locked until they read
// out a code sent to their phone, and never kept on this device), the conversations they take part
// in, a message to them and what they may do.
import { actionControl } from '../../ui/actionControl';
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { deskLoadError } from '../deskErrors';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine, useDeskAction } from '../useDeskAction';
import { MonitoredChats } from './MonitoredChats';
import { PersonAccess } from './PersonAccess';
import { PersonDetailsPanel, type RunPersonAction } from './PersonDetailsPanel';
import { Field } from '../../ui/Field';
import type { PersonProfile } from '../../core/api/records/deskPeople';

export const SUBJECT_MAX = 120;
export const MESSAGE_MAX = 3000;

export interface PersonPageProps {
  api: ApiClient;
  id: string;
  onBack: () => void;
  onOpenChat: (jobId: string) => void;
}

export function standingLine(person: PersonProfile): string {
  return (
    person.roleLabel +
    (person.mechanicStatus ? ` · ${person.mechanicStatus.toLowerCase()}` : '') +
    (person.sandbox ? ' · review account' : '') +
    ` · joined ${formatDateTime(person.joined)}`
  );
}

function jobsLine(person: PersonProfile): string {
  const posted = `${person.jobsPosted} job${person.jobsPosted === 1 ? '' : 's'} posted`;
  return person.role === 'MECHANIC' ? `${posted} · ${person.jobsWorked} worked` : posted;
}

export function PersonPage({ api, id, onBack, onOpenChat }: PersonPageProps) {
  const [person, setPerson] = useState<PersonProfile | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [role, setRole] = useState('');
  const [subject, setSubject] = useState('');
  const [body, setBody] = useState('');
  const draftUsed = useRef(false);

  const load = useCallback(() => {
    api.person(id).then(
      (answer) => {
        setPerson(answer);
        setError(null);
        setRole(answer.role);
        if (answer.messageDraft && !draftUsed.current) {
          draftUsed.current = true;
          setSubject(answer.messageDraft.subject);
          setBody(answer.messageDraft.body);
        }
      },
      (failure: unknown) => {
        const message = deskLoadError(failure, 'This profile');
        if (message !== null) setError(message);
      },
    );
  }, [api, id]);

  useEffect(load, [load]);

  const action = useDeskAction(load, { reloadAfterFailure: true });
  const busy = action.busy !== null;
  const { notice } = action;
  const run: RunPersonAction = (call, followUp) =>
    void action.run('person', call, (answer) => {
      followUp?.();
      return answer.message;
    });

  return (
    <section className="desk-panel person-profile">
      <button type="button" className="link" onClick={onBack}>
        ‹ People
      </button>
      <OutcomeLine text={error} className="banner-offline" />
      {!person && !error && <p className="lede">Loading…</p>}
      {person && (
        <>
          <h2 className="desk-h">{person.name}</h2>
          <p className="meta">{standingLine(person)}</p>
          {person.nameIncomplete && <p className="notice bad">No last name on this account.</p>}
          <p className="meta">{jobsLine(person)}</p>
          <DeskNoticeLine notice={notice} />

          <PersonDetailsPanel api={api} person={person} busy={busy} run={run} />
          <MonitoredChats api={api} personId={person.id} onOpenChat={onOpenChat} />

          {person.canMessage && (
            <section>
              <h3 className="desk-panel-head">Send a message</h3>
              <p className="meta">
                An email to the address on their account, and a notification on their phone. You are not shown
                the address. What you send is recorded in the audit trail.
              </p>
              {person.nameIncomplete && (
                <p className="notice bad">
                  This account has no last name. The message below asks for it and says what happens if it is
                  not added.
                </p>
              )}
              <form
                className="form"
                onSubmit={(event) => {
                  event.preventDefault();
                  run(
                    () => api.messagePerson(person.id, subject, body),
                    () => {
                      setSubject('');
                      setBody('');
                    },
                  );
                }}
              >
                <Field label="Subject">
                  <input
                    value={subject}
                    maxLength={SUBJECT_MAX}
                    onChange={(e) => setSubject(e.target.value)}
                  />
                </Field>
                <Field label="Message">
                  <textarea
                    rows={8}
                    value={body}
                    maxLength={MESSAGE_MAX}
                    onChange={(e) => setBody(e.target.value)}
                  />
                </Field>
                <div className="actions">
                  <button
                    type="submit"
                    disabled={subject.trim() === '' || body.trim() === ''}
                    {...actionControl(busy)}
                  >
                    Send
                  </button>
                </div>
              </form>
            </section>
          )}

          <PersonAccess
            person={person}
            role={role}
            busy={busy}
            onRole={setRole}
            onSave={() => run(() => api.setPersonAccess(person.id, role))}
          />
        </>
      )}
    </section>
  );
}
