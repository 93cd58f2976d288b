// Mechanic invites: the recruiting goal, a personal invitation link made for one mechanic at a
// time, and everyone invited with the stage they have reached, with a new link for a lost one.
import { actionControl } from '../../ui/actionControl';
import { useCallback, useState, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { openExternal } from '../../core/device/openExternal';
import { isPhone } from '../../core/device/platform';
import { formatDateTime } from '../../ui/format/time';
import { DeskHead } from '../DeskHead';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine, useDeskAction, type DeskNotice } from '../useDeskAction';
import type { DeskSectionKey } from '../sections';
import { useDeskLoad } from '../useDeskLoad';
import { INVITE_STAGE_TONES, INVITE_STAGE_WORDS, InviteCounts } from './inviteStages';
import { Field } from '../../ui/Field';
import { type MadeInvite, type MechanicInvite } from '../../core/api/records/deskInvites';

export interface DeskInvitesPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  /** Opens an address outside the client; the device's opener unless a test gives another. */
  openAddress?: (url: string) => Promise<void>;
}

export const COPIED = 'Copied. Paste it into a text or an email.';
export const COPY_REFUSED = 'Copying is not allowed here: press and hold the message to copy it.';

/** An invitation's name, with the name the mechanic applied under when it differs. */
export function inviteName(invite: MechanicInvite): string {
  return invite.appliedAs && invite.appliedAs !== invite.name
    ? `${invite.name} (applied as ${invite.appliedAs})`
    : invite.name;
}

/** A new link is offered until the mechanic applies, unless they were turned down. */
export const canRenew = (invite: MechanicInvite): boolean =>
  !invite.appliedAs && invite.stage !== 'turned_down';

function InviteItem({
  invite,
  busy,
  onRenew,
}: {
  invite: MechanicInvite;
  busy: boolean;
  onRenew: () => void;
}) {
  const tone = INVITE_STAGE_TONES[invite.stage] ?? '';
  const openedOnly = invite.openedAt !== null && !invite.appliedAs;
  return (
    <li className="desk-panel">
      <div className="invite-row">
        <b>{inviteName(invite)}</b>
        <span className={tone ? `chip ${tone}` : 'chip'}>
          {INVITE_STAGE_WORDS[invite.stage] ?? invite.stage}
        </span>
      </div>
      {invite.note && <span className="block">{invite.note}</span>}
      <span className="meta block">
        {`Invited ${formatDateTime(invite.createdAt)} by ${invite.createdByName}`}
        {openedOnly && invite.openedAt !== null && ` · opened ${formatDateTime(invite.openedAt)}`}
      </span>
      {invite.stage === 'approved' && invite.stillToDo.length > 0 && (
        <span className="meta block">{`Still to do: ${invite.stillToDo.join(', ')}.`}</span>
      )}
      {canRenew(invite) && (
        <div className="actions">
          <button type="button" className="secondary small" {...actionControl(busy)} onClick={onRenew}>
            New link
          </button>
        </div>
      )}
    </li>
  );
}

function MadeInvitation({
  made,
  onCopy,
  onText,
}: {
  made: MadeInvite;
  onCopy: () => void;
  onText: () => void;
}) {
  return (
    <section className="desk-panel invite-made">
      <p>
        <b>{`Send this to ${made.name}`}</b>
      </p>
      <p className="report-words pre">{made.message}</p>
      <div className="actions">
        {isPhone() && (
          <button type="button" onClick={onText}>
            Text it
          </button>
        )}
        <button type="button" className="secondary" onClick={onCopy}>
          Copy
        </button>
      </div>
      <p className="meta">The link is shown once. If it gets lost, make a new one from the list below.</p>
    </section>
  );
}

export function DeskInvitesPage({ api, owner, onGo, openAddress = openExternal }: DeskInvitesPageProps) {
  const fetch = useCallback(() => api.mechanicInvites(), [api]);
  const { data, error, reload } = useDeskLoad(fetch, {
    what: 'The invites',
    reloadOnFocus: true,
  });
  const [name, setName] = useState('');
  const [note, setNote] = useState('');
  const action = useDeskAction(reload);
  const busy = action.busy !== null;
  const [made, setMade] = useState<MadeInvite | null>(null);
  // What a copy of an invite's message said; a failed action's line shows instead.
  const [copied, setCopied] = useState<DeskNotice | null>(null);
  const notice = action.notice ?? copied;

  const run = (key: string, call: () => Promise<MadeInvite>, after: () => void) =>
    action.run(
      key,
      () => {
        setCopied(null);
        return call();
      },
      (answer) => {
        setMade(answer);
        after();
      },
    );

  const make = (event: FormEvent) => {
    event.preventDefault();
    if (!name.trim() || busy) return;
    void run(
      'make',
      () => api.makeMechanicInvite(name, note),
      () => {
        setName('');
        setNote('');
      },
    );
  };

  const copy = async (message: string) => {
    try {
      await navigator.clipboard.writeText(message);
      action.clear();
      setCopied({ text: COPIED, tone: 'good' });
    } catch {
      action.clear();
      setCopied({ text: COPY_REFUSED, tone: 'bad' });
    }
  };

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="invites" owner={owner} onGo={onGo} />
      <p className="meta">
        Make a link for each mechanic you talk to and send it from your phone. Whoever applies through it is
        still reviewed like everyone else.
      </p>
      <OutcomeLine text={error} className="banner-offline" />
      {!data && !error && <p className="lede">Loading the invites…</p>}
      {data && (
        <section className="desk-panel invite-goal">
          <p className="eyebrow">Ready to take a job</p>
          <p className="invite-goal-figure">{`${data.readyMechanics} of ${data.target}`}</p>
          <p className="meta">
            Approved, ID checked and payouts set up. Counted from every mechanic, invited or not.
          </p>
        </section>
      )}
      <form className="desk-panel form" onSubmit={make}>
        <h2 className="desk-panel-head">Invite a mechanic</h2>
        <Field label="Their name">
          <input
            id="invite-name"
            required
            maxLength={100}
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
        </Field>
        <Field label="Where you met (only the desk sees this)">
          <input
            id="invite-note"
            maxLength={300}
            placeholder="Hangar 3 at KSUA, works on the club's 172s"
            value={note}
            onChange={(e) => setNote(e.target.value)}
          />
        </Field>
        <div className="actions">
          <button type="submit" disabled={!name.trim()} {...actionControl(busy)}>
            Make their link
          </button>
        </div>
      </form>
      <div aria-live="polite">
        {made && (
          <MadeInvitation
            made={made}
            onCopy={() => void copy(made.message)}
            onText={() => void openAddress(`sms:?&body=${encodeURIComponent(made.message)}`)}
          />
        )}
      </div>
      <DeskNoticeLine notice={notice} />
      <section>
        <h2 className="desk-panel-head">Everyone invited</h2>
        {data &&
          (data.invites.length === 0 ? (
            <p className="desk-empty">Nobody yet. Make a link for the first mechanic you talk to.</p>
          ) : (
            <>
              <InviteCounts counts={data.counts} />
              <ul className="report-list">
                {data.invites.map((invite) => (
                  <InviteItem
                    key={invite.id}
                    invite={invite}
                    busy={busy}
                    onRenew={() =>
                      void run(
                        `renew:${invite.id}`,
                        () => api.renewMechanicInvite(invite.id),
                        () => {},
                      )
                    }
                  />
                ))}
              </ul>
            </>
          ))}
      </section>
    </main>
  );
}
