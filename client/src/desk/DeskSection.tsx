// A desk section other than the overview: the section's own page, and the configuration page for
// a key the desk does not know.
import type { ComponentType } from 'react';
import { isKeyOf } from '../core/isKeyOf';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { DeskReportsPage } from './casework/DeskReportsPage';
import { DeskQuestionsPage } from './casework/DeskQuestionsPage';
import { DeskLevelsPage } from './casework/DeskLevelsPage';
import { DeskPeoplePage } from './people/DeskPeoplePage';
import { DeskAuditPage } from './audit/DeskAuditPage';
import { DeskBusinessPage } from './business/DeskBusinessPage';
import { DeskConfigurationPage } from './config/DeskConfigurationPage';
import { DeskInvitesPage } from './invites/DeskInvitesPage';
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
}

/** The pages of the sections, by key; a page draws its own desk head. */
const SECTION_PAGES: Partial<Record<DeskSectionKey, ComponentType<DeskSectionProps>>> = {
  reports: DeskReportsPage,
  questions: DeskQuestionsPage,
  levels: DeskLevelsPage,
  users: DeskPeoplePage,
  audit: DeskAuditPage,
  invites: DeskInvitesPage,
  business: DeskBusinessPage,
  config: DeskConfigurationPage,
};

export function DeskSection(props: DeskSectionProps) {
  const Page = isKeyOf(SECTION_PAGES, props.section) ? SECTION_PAGES[props.section] : undefined;
  // A key the desk does not know opens the configuration page.
  return Page ? <Page {...props} /> : <DeskConfigurationPage {...props} />;
}
