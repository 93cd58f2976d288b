// The developer's home: a plain, read-only list of the service's lines, loaded once per visit.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { useCallback } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { HomeHeader } from '../../ui/HomeHeader';
import { SystemLinePanel } from '../config/systemLines';
import type { SystemStatusData } from '../../core/api/records/deskConfig';
import { useDeskLoad } from '../useDeskLoad';

export interface SystemStatusPageProps {
  api: ApiClient;
}

/** "3 of 5 working, 1 not working, 1 still to set up.": the service's counts of the lines shown. */
export function statusSummaryText(summary: SystemStatusData['summary']): string {
  const broken = summary.broken > 0 ? `, ${summary.broken} not working` : '';
  const toDo = summary.toDo > 0 ? `, ${summary.toDo} still to set up` : '';
  return `${summary.working} of ${summary.total} working${broken}${toDo}.`;
}

export function SystemStatusPage({ api }: SystemStatusPageProps) {
  const fetch = useCallback(() => api.systemStatus(), [api]);
  const { data, error } = useDeskLoad(fetch, { what: 'System status' });
  return (
    <main className="shell wide with-tabs desk">
      <HomeHeader title="System status" />
      <OutcomeLine text={error} className="banner-offline" />
      {!data && !error && <p className="lede">Loading…</p>}
      {data && (
        <>
          <p className={data.summary.broken > 0 ? 'desk-warning' : 'desk-callout'}>
            <b>{statusSummaryText(data.summary)}</b>
          </p>
          {data.minimumVersion && (
            <p className="meta">{`Oldest app version allowed: ${data.minimumVersion}`}</p>
          )}
          <ul className="config-lines">
            {data.lines.map((line) => (
              <SystemLinePanel key={line.key} line={line} />
            ))}
          </ul>
        </>
      )}
    </main>
  );
}
