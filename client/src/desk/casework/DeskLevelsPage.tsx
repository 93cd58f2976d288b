// Mechanics asking for the Elite level, which the desk approves or refuses, and every level change
// with the check of its perks.
import { actionControl } from '../../ui/actionControl';
import { useCallback } from 'react';
import './casework.css';
import type { ApiClient } from '../../core/api/apiClient';
import { wordFor } from '../../ui/format/text';
import { formatDateTime } from '../../ui/format/time';
import { DeskHead } from '../DeskHead';
import { Chip } from '../overview/pieces';
import type { DeskSectionKey } from '../sections';
import { PageLines } from './pieces';
import type { EliteRequest, LevelChange, LevelChangeSettled } from '../../core/api/records/deskCasework';
import { useDeskPage } from './useDeskPage';

export const LEVEL_WORDS: Readonly<Record<string, string>> = {
  CERTIFIED: 'Certified',
  PROVEN: 'Proven',
  TOP_RATED: 'Top Rated',
  ELITE: 'Elite',
};

export const levelWord = (level: string): string => wordFor(LEVEL_WORDS, level);

export interface DeskLevelsPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
}

export function requestLine(request: EliteRequest): string {
  const rating = request.avgRating === null ? 'no reviews' : `${request.avgRating.toFixed(2)} ★`;
  return `${levelWord(request.level)} · ${request.jobs} jobs · ${rating} · asked ${formatDateTime(request.requestedAt)}`;
}

function perksChip(change: LevelChange) {
  if (change.perksOk === null) return <Chip tone="neutral">Not checked yet</Chip>;
  if (change.perksOk) return <Chip tone="neutral">Perks in place</Chip>;
  return <Chip tone="alert">Perk problem</Chip>;
}

const checkedOk = (answer: LevelChangeSettled) => answer.check?.ok === true;

export function DeskLevelsPage({ api, owner, onGo }: DeskLevelsPageProps) {
  const fetch = useCallback(() => api.deskLevels(), [api]);
  const { data, error, notice, busy, run } = useDeskPage(fetch, 'Levels');
  const running = busy !== null;
  const decide = (request: EliteRequest, approve: boolean) =>
    void run(
      `elite:${request.mechanicId}`,
      () => api.decideElite(request.mechanicId, approve),
      () =>
        approve
          ? `${request.name} is Elite. Their perks are being checked.`
          : `${request.name} was told: not yet.`,
    );
  const settle = (change: LevelChange, action: 'recheck' | 'seen') =>
    void run(
      `change:${change.id}`,
      () => api.settleLevelChange(change.id, action),
      (answer) => {
        if (action === 'seen') return 'Marked as read.';
        return checkedOk(answer)
          ? 'Checked again: all in place.'
          : 'Checked again: still a problem. See the lines below.';
      },
    );

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="levels" owner={owner} onGo={onGo} />
      <p className="meta">
        Proven and Top Rated are automatic. Elite is by request: approve it here. Every change is listed with
        a check of its perks: the badge, the fee the next job is matched at, and the payout schedule read back
        from Stripe.
      </p>
      <PageLines error={error} notice={notice} />
      {!data && !error && <p className="lede">Loading levels…</p>}
      {data && (
        <>
          <section>
            <h2 className="desk-panel-head">Asking for Elite</h2>
            {data.requests.length === 0 ? (
              <p className="desk-empty">Nobody is waiting.</p>
            ) : (
              <ul className="report-list">
                {data.requests.map((request) => (
                  <li key={request.mechanicId} className="desk-panel">
                    <b>{request.name}</b>
                    <p className="meta block">{requestLine(request)}</p>
                    <div className="desk-suspend">
                      <button
                        type="button"
                        className="small"
                        {...actionControl(running)}
                        onClick={() => decide(request, true)}
                      >
                        Approve Elite
                      </button>
                      <button
                        type="button"
                        className="secondary small"
                        {...actionControl(running)}
                        onClick={() => decide(request, false)}
                      >
                        Not yet
                      </button>
                    </div>
                  </li>
                ))}
              </ul>
            )}
          </section>
          <section>
            <h2 className="desk-panel-head">Level changes</h2>
            {data.changes.length === 0 ? (
              <p className="desk-empty">No changes yet.</p>
            ) : (
              <ul className="report-list">
                {data.changes.map((change) => (
                  <li
                    key={change.id}
                    className={change.perksOk === false ? 'desk-panel urgent' : 'desk-panel'}
                  >
                    <b>
                      {change.name}: {levelWord(change.from)} to {levelWord(change.to)}
                    </b>
                    <div className="desk-badges">
                      {perksChip(change)}
                      {!change.seen && <Chip tone="warn">New</Chip>}
                      <span className="meta">{formatDateTime(change.at)}</span>
                    </div>
                    {change.perksDetail && <p className="report-words pre">{change.perksDetail}</p>}
                    <div className="desk-suspend">
                      <button
                        type="button"
                        className="secondary small"
                        {...actionControl(running)}
                        onClick={() => settle(change, 'recheck')}
                      >
                        Check again
                      </button>
                      {!change.seen && (
                        <button
                          type="button"
                          className="small"
                          {...actionControl(running)}
                          onClick={() => settle(change, 'seen')}
                        >
                          Mark as read
                        </button>
                      )}
                    </div>
                  </li>
                ))}
              </ul>
            )}
          </section>
        </>
      )}
    </main>
  );
}
