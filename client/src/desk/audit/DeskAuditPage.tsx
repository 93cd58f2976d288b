// The audit trail: every action taken at the desk, newest first and read-only, narrowed to one
// target from any of its rows and paged to older entries.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { useCallback, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { DeskHead } from '../DeskHead';
import type { DeskSectionKey } from '../sections';
import { useDeskLoad } from '../useDeskLoad';
import type { AuditEntry, AuditQuery } from '../../core/api/records/deskAudit';

export interface DeskAuditPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
}

export const AUDIT_EMPTY =
  'Nothing recorded yet. Entries appear the moment anyone verifies a mechanic, matches a job, or uses the support desk.';

/** The text of an entry's target link: its label, or its kind in lower case, then what it does. */
export const auditTargetText = (entry: AuditEntry): string =>
  `${entry.targetLabel ?? entry.targetType.toLowerCase()}, see everything for this`;

function AuditRow({ entry, onTarget }: { entry: AuditEntry; onTarget: () => void }) {
  return (
    <li className="desk-list-row audit-row">
      <div className="desk-panel-top">
        <b className={entry.highImpact ? 'urgent-text' : undefined}>{entry.label}</b>
        <span className="meta">{formatDateTime(entry.createdAt)}</span>
      </div>
      <span className="block">{entry.summary}</span>
      <span className="meta block">
        {`${entry.adminName} · ${entry.adminEmail} · `}
        <button type="button" className="link" onClick={onTarget}>
          {auditTargetText(entry)}
        </button>
      </span>
    </li>
  );
}

export function DeskAuditPage({ api, owner, onGo }: DeskAuditPageProps) {
  const [query, setQuery] = useState<AuditQuery>({});
  const fetch = useCallback(() => api.auditTrail({ ...query }), [api, query]);
  const { data, error } = useDeskLoad(fetch, { what: 'The audit trail' });
  const narrowed = query.target !== undefined;
  const keepTarget = (after?: string): AuditQuery => {
    const next: AuditQuery = {};
    if (query.type !== undefined) next.type = query.type;
    if (query.target !== undefined) next.target = query.target;
    if (after !== undefined) next.after = after;
    return next;
  };

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="audit" owner={owner} onGo={onGo} />
      <p className="meta">
        Every action taken at the dispatch desk, newest first. Nothing here can be edited or removed.
      </p>
      {narrowed && (
        <p className="desk-callout">
          {'Showing one target only. '}
          <button type="button" className="link" onClick={() => setQuery({})}>
            Show everything
          </button>
        </p>
      )}
      <OutcomeLine text={error} className="banner-offline" />
      {!data && !error && <p className="lede">Loading the audit trail…</p>}
      {data &&
        (data.rows.length === 0 ? (
          <p className="desk-empty">{AUDIT_EMPTY}</p>
        ) : (
          <ul className="desk-list desk-panel">
            {data.rows.map((entry) => (
              <AuditRow
                key={entry.id}
                entry={entry}
                onTarget={() => setQuery({ type: entry.targetType, target: entry.targetId })}
              />
            ))}
          </ul>
        ))}
      {(query.after !== undefined || (data?.truncated && data.next !== null)) && (
        <div className="desk-pager">
          {query.after !== undefined && (
            <button type="button" className="secondary" onClick={() => setQuery(keepTarget())}>
              Back to the most recent
            </button>
          )}
          {data?.truncated && data.next !== null && (
            <button
              type="button"
              className="secondary"
              onClick={() => setQuery(keepTarget(data.next ?? undefined))}
            >
              Older entries
            </button>
          )}
        </div>
      )}
    </main>
  );
}
