// A person's contact details: shown only while a code they read out from their phone holds them
// open. They are held in the page's memory only, for as long as the page shows them.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { Field } from '../../ui/Field';
import type { PersonProfile } from '../../core/api/records/deskPeople';
import type { MessageAnswer } from '../../core/api/records/message';

/** Runs one of the page's actions: a message notice on success, the follow-up, then a reload. */
export type RunPersonAction = (call: () => Promise<MessageAnswer>, followUp?: () => void) => void;

export const CODE_LENGTH = 6;

/** What the code field keeps of a typed text: its digits, at most six. */
export const codeDigits = (typed: string): string => typed.replace(/\D/g, '').slice(0, CODE_LENGTH);

export interface PersonDetailsPanelProps {
  api: ApiClient;
  person: PersonProfile;
  busy: boolean;
  run: RunPersonAction;
}

export function PersonDetailsPanel({ api, person, busy, run }: PersonDetailsPanelProps) {
  const [sent, setSent] = useState(false);
  const [code, setCode] = useState('');
  const details = person.details;

  return (
    <section>
      <h3 className="desk-panel-head">Personal details</h3>
      {details ? (
        <>
          <dl className="person-details">
            <dt>Email</dt>
            <dd>
              {details.email}
              {!details.emailConfirmed && ' (not confirmed)'}
            </dd>
            <dt>Phone</dt>
            <dd>{details.phone ?? 'None on file'}</dd>
            {details.homeBase && (
              <>
                <dt>Home base</dt>
                <dd>{details.homeBase}</dd>
              </>
            )}
            <dt>Two-step sign-in</dt>
            <dd>{details.twoStep ? 'On' : 'Off'}</dd>
          </dl>
          {person.detailsOpenUntil && (
            <p className="meta">Open until {formatDateTime(person.detailsOpenUntil)}.</p>
          )}
        </>
      ) : (
        <>
          <p className="meta">
            Locked. Send a 6-digit code to their phone, and type it in when they read it to you.
          </p>
          {person.canSendCode ? (
            <button
              type="button"
              className="secondary"
              {...actionControl(busy)}
              onClick={() =>
                run(
                  () => api.personCode(person.id),
                  () => setSent(true),
                )
              }
            >
              {sent ? 'Send a new code' : 'Send code to their phone'}
            </button>
          ) : (
            <p className="meta">They have no phone signed in to the app, so a code can't reach them.</p>
          )}
          {sent && (
            <form
              className="desk-search"
              onSubmit={(event) => {
                event.preventDefault();
                run(
                  () => api.personCode(person.id, code),
                  () => setCode(''),
                );
              }}
            >
              <Field label="The code they read out" className="grow">
                <input
                  inputMode="numeric"
                  autoComplete="one-time-code"
                  maxLength={CODE_LENGTH}
                  value={code}
                  onChange={(e) => setCode(codeDigits(e.target.value))}
                />
              </Field>
              <button type="submit" disabled={code.length !== CODE_LENGTH} {...actionControl(busy)}>
                Open
              </button>
            </form>
          )}
        </>
      )}
    </section>
  );
}
