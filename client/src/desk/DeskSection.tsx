// A desk section other than the overview: the section's own page where this build has one, the
// configuration page for a key the desk does not know, and otherwise a page headed like every desk
// page and plainly marked as missing.
import type { ComponentType } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/account';
import { DeskAuditPage } from './audit/DeskAuditPage';
import { DeskBusinessPage } from './business/DeskBusinessPage';
import { DeskConfigurationPage } from './config/DeskConfigurationPage';
import { DeskHead } from './DeskHead';
import { DeskInvitesPage } from './invites/DeskInvitesPage';
import { DESK_SECTIONS, type DeskSectionKey } from './sections';

export interface DeskSectionProps {
  api: ApiClient;
  me: Me | null;
  section: string;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenJob: (id: string) => void;
  onSignedOut: () => void;
}

/** The pages of the sections, by key; a page draws its own desk head. */
const SECTION_PAGES: Partial<Record<DeskSectionKey, ComponentType<DeskSectionProps>>> = {
  audit: DeskAuditPage,
  invites: DeskInvitesPage,
  business: DeskBusinessPage,
  config: DeskConfigurationPage,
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
  if (Page) return <Page {...props} />;
  // A key the desk does not know opens the configuration page.
  if (!DESK_SECTIONS.some((section) => section.key === props.section))
    return <DeskConfigurationPage {...props} />;
  return <MissingSection {...props} />;
}
