// The work page: where the mechanic gets jobs, the work they take, and covered work. Each section
// loads and saves on its own.
import type { ApiClient } from '../../core/api/apiClient';
import type { Me } from '../../core/api/records/account';
import { Part135Settings } from './Part135Settings';
import { WorkChoicesSettings } from './WorkChoicesSettings';
import { WorkingFromSettings } from './WorkingFromSettings';

export interface WorkPageProps {
  api: ApiClient;
  me: Me | null;
  onMeChanged: (me: Me) => void;
}

export function WorkPage({ api, me, onMeChanged }: WorkPageProps) {
  return (
    <>
      <WorkingFromSettings
        api={api}
        radius={me?.mechanic?.serviceRadius ?? null}
        onMoved={() => api.me().then(onMeChanged)}
      />
      <WorkChoicesSettings api={api} />
      <Part135Settings api={api} />
    </>
  );
}
