// A desk section that this build does not have yet: headed like every desk page, so the desk's
// menu and tabs still lead everywhere, and plainly marked as missing.
import { DeskHead } from './DeskHead';
import type { DeskSectionKey } from './sections';

export interface DeskSectionProps {
  section: string;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
}

export function DeskSectionStandIn({ section, owner, onGo }: DeskSectionProps) {
  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active={section} owner={owner} onGo={onGo} />
      <p className="lede">This part of the desk is not in this build yet.</p>
    </main>
  );
}
