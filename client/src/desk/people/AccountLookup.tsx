// "Can't sign in?": finds an account by its e-mail address, says why its owner cannot sign in and
// runs the four support actions. None of them reads, sets or shows a password; a reset link goes
// to the address on the account only.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { useCallback, useState, type FormEvent, type ReactNode } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { deskLoadError } from '../deskErrors';
import { useDeskAction } from '../useDeskAction';
import { useLoad } from '../../ui/useLoad';
import { SupportActions } from './SupportActions';
import { Field } from '../../ui/Field';
import type {
  AccountFound,
  AccountLookupAnswer,
  AccountNotFound,
  SupportActionKind,
} from '../../core/api/records/deskPeople';

export interface AccountLookupProps {
  api: ApiClient;
  onRoster: () => void;
}

/** One term and its value in the look-up's definition list. */
export function LookupField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

/** A compact desk table under its heads; a head marked `num` holds figures. */
function CompactTable({
  heads,
  children,
}: {
  heads: { label: string; num?: boolean }[];
  children: ReactNode;
}) {
  return (
    <div className="desk-table-wrap">
      <table className="desk-table compact">
        <thead>
          <tr>
            {heads.map((head) => (
              <th key={head.label} className={head.num ? 'num' : undefined}>
                {head.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>{children}</tbody>
      </table>
    </div>
  );
}

/** "N min left" for a locked counter (minutes rounded up), "no" for one that is not. */
export const lockedText = (retryAfterSeconds: number): string =>
  retryAfterSeconds > 0 ? `${Math.ceil(retryAfterSeconds / 60)} min left` : 'no';

function Findings({ findings }: { findings: AccountLookupAnswer['findings'] }) {
  return (
    <div className="support-findings">
      {findings.map((finding, i) =>
        finding.likelyCause ? (
          <p key={i} className="desk-callout">
            <b>Likely: </b>
            {finding.summary}
          </p>
        ) : (
          <p key={i} className="meta">
            {finding.summary}
          </p>
        ),
      )}
    </div>
  );
}

function FoundAccount({ found, onRoster }: { found: AccountFound; onRoster: () => void }) {
  return (
    <>
      <div className="desk-panel-top">
        <h3 className="desk-h">
          {found.user.fullName} <span className="meta">{found.user.email}</span>
        </h3>
        <span className="chip">{found.roleLabel}</span>
      </div>
      <Findings findings={found.findings} />
      <dl className="desk-dl">
        <LookupField label="Account created">{formatDateTime(found.user.createdAt)}</LookupField>
        <LookupField label="Sessions valid from">{formatDateTime(found.user.sessionsValidFrom)}</LookupField>
        <LookupField label="Outstanding reset links">{found.outstandingResets}</LookupField>
        <LookupField label="Last reset link issued">
          {found.lastResetIssuedAt ? formatDateTime(found.lastResetIssuedAt) : 'never'}
        </LookupField>
      </dl>
      {found.lockouts.length > 0 && (
        <section>
          <h4 className="desk-panel-head">Rate-limit counters</h4>
          <p className="meta">
            Counters for this email only. Sign-in is also limited per IP address, and those cannot be looked
            up from an email, so a caller can be locked out with nothing showing here.
          </p>
          <CompactTable heads={[{ label: 'Counter' }, { label: 'Attempts', num: true }, { label: 'Locked' }]}>
            {found.lockouts.map((lockout) => (
              <tr key={lockout.key}>
                <td data-label="Counter">{lockout.label}</td>
                <td data-label="Attempts" className="num">
                  {lockout.attempts}
                </td>
                <td data-label="Locked" className={lockout.retryAfterSeconds > 0 ? 'urgent-text' : undefined}>
                  {lockedText(lockout.retryAfterSeconds)}
                </td>
              </tr>
            ))}
          </CompactTable>
        </section>
      )}
      {found.mechanic && (
        <section className="support-box">
          <h4 className="desk-panel-head">Mechanic profile</h4>
          <p>
            Verification: {found.mechanic.verificationStatus}
            {found.mechanic.suspendedAt && (
              <span className="urgent-text"> · suspended {formatDateTime(found.mechanic.suspendedAt)}</span>
            )}
          </p>
          {found.mechanic.suspendedReason && (
            <p className="meta">Internal reason: {found.mechanic.suspendedReason}</p>
          )}
          <button type="button" className="link" onClick={onRoster}>
            Open the roster
          </button>
        </section>
      )}
      {found.securityEvents.length > 0 && (
        <section>
          <h4 className="desk-panel-head">Security log</h4>
          <p className="meta">
            The last {found.securityEvents.length} sign-ins, failures and account-security changes. Kept a
            year, and the database refuses edits to it.
          </p>
          <CompactTable heads={[{ label: 'When' }, { label: 'What' }, { label: 'From' }]}>
            {found.securityEvents.map((event) => (
              <tr key={event.id}>
                <td data-label="When">{formatDateTime(event.createdAt)}</td>
                <td data-label="What">
                  {event.type}
                  {event.detail && ` · ${event.detail}`}
                </td>
                <td data-label="From">{event.ip ?? '-'}</td>
              </tr>
            ))}
          </CompactTable>
        </section>
      )}
    </>
  );
}

/** No account uses the address: why that may be, and the addresses that look close. */
function NoAccount({ answer, onLookUp }: { answer: AccountNotFound; onLookUp: (email: string) => void }) {
  return (
    <>
      <Findings findings={answer.findings} />
      {answer.suggestions.length > 0 && (
        <>
          <p className="meta">
            These look close. Check with them before opening one: an address is how somebody is identified
            here.
          </p>
          <ul className="desk-list">
            {answer.suggestions.map((suggestion) => (
              <li key={suggestion.email} className="desk-list-row">
                <button type="button" className="link" onClick={() => onLookUp(suggestion.email)}>
                  {suggestion.email}
                </button>
                <span>{suggestion.fullName}</span>
              </li>
            ))}
          </ul>
        </>
      )}
    </>
  );
}

/** Before any look-up: what the desk's support can do for someone, and what it never does. */
function WhatSupportCan() {
  return (
    <div className="support-can">
      <h3 className="desk-panel-head">What this can and cannot do</h3>
      <p>
        <b>Can</b> clear a lockout, email a reset link, and sign every device out.
      </p>
      <p>
        <b>Cannot</b> read, set or check a password, or sign in as someone. Deliberately: talking a dispatcher
        into it would otherwise be easier than breaking the hashing.
      </p>
      <p>A reset link always goes to the address on the account, never to whoever is asking.</p>
    </div>
  );
}

export function AccountLookup({ api, onRoster }: AccountLookupProps) {
  const [text, setText] = useState('');
  /** The address asked about; a new object asks again, also about the same address. */
  const [asked, setAsked] = useState<{ email: string } | null>(null);
  // Only the answer to the latest look-up counts: a slow answer about an earlier address never
  // replaces the one on screen, which stays until the new one comes.
  const lookup = useLoad<AccountLookupAnswer>(
    () => (asked ? api.lookupUser(asked.email) : Promise.reject(new Error('nothing asked'))),
    [api, asked],
    { enabled: asked !== null, keepAcrossChanges: true },
  );
  const result = lookup.data;
  const looking = lookup.pending;
  const error = lookup.status === 'failed' && !looking ? deskLoadError(lookup.error, 'The look-up') : null;
  // After an action the account is looked up again, so what it changed shows.
  const foundEmail = result?.found ? result.user.email : null;
  const reload = useCallback(() => {
    if (foundEmail) setAsked({ email: foundEmail });
  }, [foundEmail]);
  const action = useDeskAction(reload);
  const [confirming, setConfirming] = useState<SupportActionKind | null>(null);
  const [note, setNote] = useState('');

  const lookUp = (typed: string) => {
    const email = typed.trim();
    if (!email) return;
    setText(email);
    action.clear();
    setConfirming(null);
    setNote('');
    setAsked({ email });
  };

  const runAction = (kind: SupportActionKind, email: string) => {
    void action.run(
      kind,
      () => api.supportAction(kind, email, note),
      (answer) => {
        setConfirming(null);
        setNote('');
        return { text: answer.message, tone: 'good', link: answer.link };
      },
    );
  };

  const lookupMissing = text.trim() === '' ? 'Enter an email address to look it up.' : null;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    lookUp(text);
  };

  return (
    <section className="desk-panel">
      <h2 className="desk-h">Can't sign in?</h2>
      <p className="meta">Look up an account to find out why someone cannot sign in.</p>
      <form className="desk-search" onSubmit={submit}>
        <Field label="Their email address" className="grow">
          <input
            type="email"
            placeholder="name@example.com"
            autoComplete="off"
            autoCapitalize="none"
            value={text}
            onChange={(e) => setText(e.target.value)}
          />
        </Field>
        <button type="submit" {...readyControl(lookupMissing, 'lookup-missing', looking, looking)}>
          {looking ? 'Looking…' : 'Look up'}
        </button>
        <MissingNote id="lookup-missing" text={lookupMissing} />
      </form>
      <OutcomeLine text={error} className="banner-offline" />
      {/* A look-up says what it found aloud; the button keeps the focus. A found account's own
          heading shows it, so its line is only read out. */}
      <div role="status">
        {result && !result.found && <p>No account for {result.email}</p>}
        {result?.found && (
          <p className="visually-hidden">
            Found {result.user.fullName}, {result.user.email}.
          </p>
        )}
      </div>
      {result && !result.found && <NoAccount answer={result} onLookUp={lookUp} />}
      {result?.found && (
        <>
          <FoundAccount found={result} onRoster={onRoster} />
          <SupportActions
            found={result}
            running={action.busy}
            notice={action.notice}
            confirming={confirming}
            note={note}
            onConfirm={setConfirming}
            onNote={setNote}
            onRun={(kind) => runAction(kind, result.user.email)}
          />
        </>
      )}
      {!result && !error && <WhatSupportCan />}
    </section>
  );
}
