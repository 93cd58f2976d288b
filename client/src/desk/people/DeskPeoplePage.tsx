// The desk section "People": the people list with one person's page, and the look-up for
// someone who cannot sign in.
import './people.css';
import type { ApiClient } from '../../core/api/apiClient';
import { DeskHead } from '../DeskHead';
import type { DeskSectionKey } from '../sections';
import { AccountLookup } from './AccountLookup';
import { PeopleList } from './PeopleList';

export interface DeskPeoplePageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenChat: (jobId: string) => void;
}

export function DeskPeoplePage({ api, owner, onGo, onOpenChat }: DeskPeoplePageProps) {
  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="users" owner={owner} onGo={onGo} />
      <div className="desk-cols">
        <div className="desk-col">
          <PeopleList api={api} onOpenChat={onOpenChat} />
        </div>
        <div className="desk-col">
          <AccountLookup api={api} onRoster={() => onGo('overview')} />
        </div>
      </div>
    </main>
  );
}
