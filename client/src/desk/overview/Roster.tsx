// The mechanic roster: tabs by verification, a look-up, and one row per mechanic with the checks
// and the verification actions, suspension included.
import { actionControl } from '../../ui/actionControl';
import { useRef, useState } from 'react';
import { openExternal } from '../../core/device/openExternal';
import { rowActionName } from '../../ui/format/text';
import { formatDateTime } from '../../ui/format/time';
import {
  CERT_CHECK_TONES,
  FAA_CHECK_TONES,
  FAA_INQUIRY_URL,
  ID_CHECK_TONES,
  ROSTER_TAB_WORDS,
  ROSTER_TABS,
  toneOf,
  VERIFICATION_TONES,
} from '../sections';
import type { DeskOverviewData, RosterEntry, RosterTab } from '../../core/api/records/desk';
import { rovingGroup } from '../../ui/rovingGroup';
import { DeskSearchForm } from './DeskSearchForm';
import { Chip, Pager } from './pieces';

/** The roster's actions, each resolving to true when the service accepted it. */
export interface RosterActions {
  busy: string | null;
  verify: (entry: RosterEntry) => void;
  reject: (entry: RosterEntry) => void;
  checkCertificate: (entry: RosterEntry) => void;
  handCheck: (entry: RosterEntry, outcome: 'match' | 'mismatch') => void;
  suspend: (entry: RosterEntry, reason: string) => Promise<boolean>;
  lift: (entry: RosterEntry) => void;
}

const capitalised = (status: string) => status.charAt(0).toUpperCase() + status.slice(1).toLowerCase();

function starsText(rating: { avg: number; count: number }): string {
  return `${'★'.repeat(Math.round(rating.avg))} ${rating.avg.toFixed(1)} (${rating.count})`;
}

function NameCell({ entry }: { entry: RosterEntry }) {
  const others = entry.duplicateCertificates;
  return (
    <td className="name" data-label="Name">
      <b>{entry.fullName}</b>
      {entry.verifiedName && entry.verifiedName !== entry.fullName && (
        <span className="meta block">{`ID name: ${entry.verifiedName}`}</span>
      )}
      {entry.lastNote && (
        <span className="meta block" title={entry.lastNote}>
          {entry.lastNote}
        </span>
      )}
      <span className="chips">
        {!entry.available && <Chip tone="neutral">Off duty</Chip>}
        {entry.suspended && (
          <Chip tone="alert" title={entry.suspendedReason}>
            Suspended
          </Chip>
        )}
        {others > 0 && (
          <Chip tone="alert">{`Certificate on ${others} other profile${others === 1 ? '' : 's'}`}</Chip>
        )}
      </span>
      <span className={entry.rating ? 'stars' : 'meta block'}>
        {entry.rating ? starsText(entry.rating) : `Joined ${formatDateTime(entry.joinedAt)}`}
      </span>
    </td>
  );
}

function SuspendRow({
  entry,
  actions,
  onDone,
  onCancel,
}: {
  entry: RosterEntry;
  actions: RosterActions;
  onDone: () => void;
  /** Escape closes the row without suspending. */
  onCancel: () => void;
}) {
  const [reason, setReason] = useState('');
  const busy = actions.busy !== null;
  return (
    <tr className="subrow">
      <td colSpan={8}>
        <form
          className="desk-suspend"
          onKeyDown={(event) => {
            if (event.key !== 'Escape') return;
            event.stopPropagation();
            onCancel();
          }}
          onSubmit={(event) => {
            event.preventDefault();
            if (busy || reason.trim() === '') return;
            // The reason stays in its field until the service has accepted the suspension.
            void actions.suspend(entry, reason).then((accepted) => {
              if (accepted) onDone();
            });
          }}
        >
          <textarea
            autoFocus
            maxLength={1000}
            placeholder="What prompted this, and what needs to be established before it is lifted?"
            aria-label={`Why ${entry.fullName} is being suspended`}
            value={reason}
            onChange={(event) => setReason(event.target.value)}
          />
          <button
            type="submit"
            className="danger small"
            disabled={reason.trim() === ''}
            {...actionControl(busy)}
          >
            {actions.busy === `suspend:${entry.id}` ? 'Saving…' : `Suspend ${entry.fullName}`}
          </button>
        </form>
      </td>
    </tr>
  );
}

interface RowActionProps {
  entry: RosterEntry;
  busy: string | null;
  /** The action's name in `busy` while it runs (with the mechanic's id). */
  name: string;
  idle: string;
  running?: string;
  className: string;
  onClick: () => void;
}

/**
 * One of a row's action buttons. Only the running button changes its word; every button is named after
 * the mechanic too, so that no two rows share a name.
 */
function RowAction({ entry, busy, name, idle, running = 'Saving…', className, onClick }: RowActionProps) {
  const shown = busy === `${name}:${entry.id}` ? running : idle;
  return (
    <button
      type="button"
      className={className}
      {...actionControl(busy !== null, busy === `${name}:${entry.id}`)}
      aria-label={rowActionName(shown, entry.fullName)}
      onClick={onClick}
    >
      {shown}
    </button>
  );
}

/**
 * The certificate number's checks: the service's own look-up until someone checks by hand, then
 * the FAA's inquiry page and the desk's finding, match or not.
 */
function CertificateActions({ entry, actions }: { entry: RosterEntry; actions: RosterActions }) {
  const act = { entry, busy: actions.busy };
  const named = (shown: string) => rowActionName(shown, entry.fullName);
  const handChecked = entry.certCheck.byHand;
  const needsHand = handChecked || entry.certCheck.status !== 'MATCH';
  return (
    <>
      {!handChecked && (
        <RowAction
          {...act}
          name="cert"
          idle="Check certificate"
          running="Checking…"
          className="secondary small"
          onClick={() => actions.checkCertificate(entry)}
        />
      )}
      {needsHand && (
        <>
          <button
            type="button"
            className="secondary small"
            aria-label={named('Look up on the FAA')}
            onClick={() => void openExternal(FAA_INQUIRY_URL)}
          >
            Look up on the FAA
          </button>
          <span className="pair">
            <RowAction
              {...act}
              name="hand:match"
              idle="Number matches"
              className="small ok-button"
              onClick={() => actions.handCheck(entry, 'match')}
            />
            <RowAction
              {...act}
              name="hand:mismatch"
              idle="No match"
              className="small danger"
              onClick={() => actions.handCheck(entry, 'mismatch')}
            />
          </span>
        </>
      )}
    </>
  );
}

export function RosterRow({ entry, actions }: { entry: RosterEntry; actions: RosterActions }) {
  const [suspending, setSuspending] = useState(false);
  const suspendButton = useRef<HTMLButtonElement>(null);
  const closeSuspending = () => {
    setSuspending(false);
    suspendButton.current?.focus();
  };
  const { busy } = actions;
  const off = busy !== null;
  const named = (shown: string) => rowActionName(shown, entry.fullName);
  const act = { entry, busy };
  return (
    <>
      <tr>
        <NameCell entry={entry} />
        <td data-label="Home base">{entry.homeBase}</td>
        <td data-label="Ratings">{`${entry.ratings}${entry.isIA ? ' · IA' : ''}`}</td>
        <td data-label="Status">
          <Chip tone={toneOf(VERIFICATION_TONES, entry.verification)}>{capitalised(entry.verification)}</Chip>
        </td>
        <td data-label="ID check">
          <Chip
            tone={toneOf(ID_CHECK_TONES, entry.idCheck.status)}
            title={entry.verifiedName ? `Verified as ${entry.verifiedName}` : 'No ID verification'}
          >
            {entry.idCheck.label}
          </Chip>
        </td>
        <td data-label="FAA check">
          <Chip tone={toneOf(FAA_CHECK_TONES, entry.faa.status)} title={entry.faa.detail}>
            {entry.faa.label}
          </Chip>
        </td>
        <td data-label="Certificate">
          <span className="tail small">{entry.certificateNumber}</span>{' '}
          <span className="cert-check">
            <Chip tone={toneOf(CERT_CHECK_TONES, entry.certCheck.status)} title={entry.certCheck.note}>
              {entry.certCheck.label}
            </Chip>
          </span>
        </td>
        <td className="row-actions" data-label="Actions">
          <CertificateActions entry={entry} actions={actions} />
          {entry.verification === 'PENDING' && (
            <span className="pair">
              <RowAction
                {...act}
                name="decide:verify"
                idle="Verify"
                className="small ok-button"
                onClick={() => actions.verify(entry)}
              />
              <RowAction
                {...act}
                name="decide:reject"
                idle="Reject"
                className="small danger"
                onClick={() => actions.reject(entry)}
              />
            </span>
          )}
          {entry.suspended ? (
            <RowAction
              {...act}
              name="suspend"
              idle="Lift suspension"
              className="secondary small"
              onClick={() => actions.lift(entry)}
            />
          ) : (
            <button
              type="button"
              className="danger small"
              disabled={off}
              ref={suspendButton}
              aria-expanded={suspending}
              aria-label={named(suspending ? 'Cancel' : 'Suspend')}
              onClick={() => setSuspending((open) => !open)}
            >
              {suspending ? 'Cancel' : 'Suspend'}
            </button>
          )}
        </td>
      </tr>
      {suspending && !entry.suspended && (
        <SuspendRow
          entry={entry}
          actions={actions}
          onDone={() => setSuspending(false)}
          onCancel={closeSuspending}
        />
      )}
    </>
  );
}

const ROSTER_PANEL_ID = 'roster-panel';
const rosterTabId = (tab: string) => `roster-tab-${tab}`;

function rosterCount(roster: DeskOverviewData['roster']): string {
  if (roster.search) return `${roster.total} found`;
  return roster.rows.length >= roster.total
    ? `${roster.total} total`
    : `showing ${roster.rows.length} of ${roster.total}`;
}

interface RosterProps {
  roster: DeskOverviewData['roster'];
  search: string | undefined;
  paged: boolean;
  actions: RosterActions;
  onTab: (tab: RosterTab) => void;
  onSearch: (text: string | undefined) => void;
  onPage: (cursor: string | undefined) => void;
}

export function Roster({ roster, search, paged, actions, onTab, onSearch, onPage }: RosterProps) {
  const tabWord = ROSTER_TAB_WORDS[roster.tab] ?? roster.tab;
  const waiting = roster.pending;
  const tabs = rovingGroup('tab', ROSTER_TABS, roster.tab, onTab);
  return (
    <section id="mechanics">
      <div className="desk-section-top">
        <h2 className="desk-h">Mechanic roster</h2>
        <span className="meta">{rosterCount(roster)}</span>
      </div>
      <div className="desk-tabs" role="tablist" aria-label="Roster tabs" onKeyDown={tabs.onKeyDown}>
        {ROSTER_TABS.map((tab) => {
          const on = tab === roster.tab;
          return (
            <button
              key={tab}
              type="button"
              role="tab"
              id={rosterTabId(tab)}
              aria-selected={on}
              aria-controls={ROSTER_PANEL_ID}
              tabIndex={tabs.tabIndexOf(tab)}
              className={on ? 'desk-tab on' : 'desk-tab'}
              onClick={() => onTab(tab)}
            >
              {ROSTER_TAB_WORDS[tab]} <span className="count">{roster.counts[tab] ?? 0}</span>
            </button>
          );
        })}
      </div>
      <div role="tabpanel" id={ROSTER_PANEL_ID} aria-labelledby={rosterTabId(roster.tab)}>
        <DeskSearchForm
          label="Look up a mechanic"
          placeholder="Name or certificate number"
          maxLength={60}
          button="Look up"
          active={search !== undefined}
          onSearch={onSearch}
        />
        {roster.tab !== 'pending' && waiting > 0 && (
          <p className="desk-callout">
            <b>{`${waiting} mechanic${waiting === 1 ? '' : 's'} waiting on verification.`}</b> They cannot
            take work until someone looks.{' '}
            <button type="button" className="link" onClick={() => onTab('pending')}>
              Work the queue
            </button>
          </p>
        )}
        {roster.rows.length === 0 ? (
          <p className="desk-empty">
            {search
              ? `Nobody in “${tabWord}” matches “${search}”. Certificate numbers match without spaces or dashes.`
              : `Nobody in “${tabWord}”.`}
          </p>
        ) : (
          <div className="desk-table-wrap">
            <table className="desk-table roster">
              <thead>
                <tr>
                  <th>Name</th>
                  <th>Home base</th>
                  <th>Ratings</th>
                  <th>Status</th>
                  <th>ID check</th>
                  <th>FAA check</th>
                  <th>Cert #</th>
                  <th>Actions</th>
                </tr>
              </thead>
              <tbody>
                {roster.rows.map((entry) => (
                  <RosterRow key={entry.id} entry={entry} actions={actions} />
                ))}
              </tbody>
            </table>
          </div>
        )}
        <Pager
          of="mechanics"
          next={roster.next}
          paged={paged}
          onNext={(cursor) => onPage(cursor)}
          onStart={() => onPage(undefined)}
        />
      </div>
    </section>
  );
}
