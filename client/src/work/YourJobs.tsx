// The operator's home tab (and the desk's "Your jobs"): the jobs the user posted, active and
// finished, with the button that opens the job form.
import { useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { endedSession, errorText } from '../core/api/apiError';
import { cacheAgeText } from '../core/stores/cacheAgeText';
import type { CachedResult } from '../core/stores/responseCache';
import { EmptyState } from '../ui/EmptyState';
import { HomeHeader } from '../ui/HomeHeader';
import { Icon } from '../ui/Icon';
import { useLoad } from '../ui/useLoad';
import { isFinishedStatus } from '../core/api/jobStatus';
import type { JobListItem } from '../core/api/records/job';
import { OwnJobList } from './OwnJobList';
import './jobBoard.css';

export interface YourJobsProps {
  api: Pick<ApiClient, 'cachedMine' | 'refreshMine'>;
  onOpen: (id: string) => void;
  onPost: () => void;
}

export function YourJobs({ api, onOpen, onPost }: YourJobsProps) {
  const [cached] = useState<CachedResult<JobListItem[]> | null>(() => api.cachedMine());
  const loaded = useLoad(() => api.refreshMine(), [api], { reloadOn: ['online', 'focus'] });
  const jobs = loaded.data ?? cached;
  const errorLine =
    loaded.status === 'failed' && !endedSession(loaded.error)
      ? errorText(loaded.error, {
          offline: 'No connection. You are seeing what this device already knows.',
          lead: 'Your jobs are not updating.',
        })
      : null;
  const all = jobs && Array.isArray(jobs.data) ? jobs.data : [];
  const active = all.filter((job) => !isFinishedStatus(job));
  const finished = all.filter(isFinishedStatus);
  const age = jobs?.stale ? cacheAgeText(jobs.ageMs) : null;

  const lists = () => {
    if (jobs === null) return <p className="lede">Nothing saved on this device yet. Checking…</p>;
    if (all.length === 0) {
      return (
        <EmptyState icon="plane" title="No jobs yet">
          <p>
            When an aircraft is grounded, post it here. Verified mechanics near it who are on duty are told
            when you post.
          </p>
        </EmptyState>
      );
    }
    const both = active.length > 0 && finished.length > 0;
    return (
      <div className={both ? 'home-cols operator' : undefined}>
        {active.length > 0 && <OwnJobList title="Active" jobs={active} onOpen={onOpen} column="main" />}
        {finished.length > 0 && <OwnJobList title="Finished" jobs={finished} onOpen={onOpen} column="side" />}
      </div>
    );
  };

  return (
    <main className="shell with-tabs roomy">
      <HomeHeader title="Your jobs" />
      <button type="button" className="post-cta with-icon" onClick={onPost}>
        <Icon name="plus" size={22} />
        Post an AOG
      </button>
      {errorLine !== null && (
        <p className="banner-offline" role="status">
          {errorLine}
        </p>
      )}
      {age !== null && <p className="stale">{`Showing your jobs as of ${age}.`}</p>}
      {lists()}
    </main>
  );
}
