// A desk section other than the overview: the section's own page where this build has one, and
// otherwise a page headed like every desk page and plainly marked as missing.
import type { ComponentType } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/account';
import { DeskReportsPage } from './casework/DeskReportsPage';
import { DeskQuestionsPage } from './casework/DeskQuestionsPage';
import { DeskLevelsPage } from './casework/DeskLevelsPage';
import { DeskHead } from './DeskHead';
import { DeskPeoplePage } from './people/DeskPeoplePage';
import type { DeskSectionKey } from './sections';

export interface DeskSectionProps {
  api: ApiClient;
  me: Me | null;
  section: string;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenJob: (id: string) => void;
  /** Opens a job's conversation. */
  onOpenChat: (jobId: string) => void;
  onSignedOut: () => void;
}

/** The pages of the sections, by key; a page draws its own desk head. */
const SECTION_PAGES: Partial<Record<DeskSectionKey, ComponentType<DeskSectionProps>>> = {
  reports: DeskReportsPage,
  questions: DeskQuestionsPage,
  levels: DeskLevelsPage,
  users: DeskPeoplePage,
};

function MissingSection({ section, owner, onGo }: DeskSectionProps) {
  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active={section} owner={owner} onGo={onGo} />
      <p className="lede">This part of the desk is not in this build yet.</p>
    </main>
  );
}

export function DeskSection(props: DeskSectionProps) {
  const Page = Object.hasOwn(SECTION_PAGES, props.section)
    ? SECTION_PAGES[props.section as DeskSectionKey]
    : undefined;
  return Page ? <Page {...props} /> : <MissingSection {...props} />;
}
