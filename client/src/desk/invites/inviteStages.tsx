// The stages an invited mechanic goes through, their words and chip tones, and the counts line
// that the invites page and the business page's recruiting panel both show.
import type { ChipTone } from '../sections';

export type InviteStage = 'sent' | 'opened' | 'applied' | 'approved' | 'ready' | 'turned_down' | 'expired';

export interface MechanicInvite {
  id: string;
  name: string;
  /** Where the desk met the mechanic; only the desk sees it. */
  note: string;
  stage: InviteStage;
  /** The name the mechanic applied under; empty before they applied. */
  appliedAs: string;
  openedAt: string | null;
  stillToDo: string[];
  createdAt: string;
  createdByName: string;
}

export interface InvitesAnswer {
  invites: MechanicInvite[];
  readyMechanics: number;
  target: number;
  counts: Partial<Record<InviteStage, number>>;
}

/** The answer of making or renewing an invitation: the message carries the link. */
export interface MadeInvite {
  name: string;
  message: string;
}

export const INVITE_STAGE_WORDS: Readonly<Record<InviteStage, string>> = {
  sent: 'Sent',
  opened: 'Opened the link',
  applied: 'Applied, waiting on review',
  approved: 'Approved, setting up',
  ready: 'Ready for jobs',
  turned_down: 'Turned down',
  expired: 'Link expired',
};

/** An empty tone is a plain chip. */
export const INVITE_STAGE_TONES: Readonly<Record<InviteStage, ChipTone | ''>> = {
  sent: '',
  opened: '',
  applied: 'warn',
  approved: 'warn',
  ready: 'ok',
  turned_down: 'alert',
  expired: '',
};

/** The funnel counted on the page, in order. */
export const INVITE_STAGES: readonly InviteStage[] = ['sent', 'opened', 'applied', 'approved', 'ready'];

export function InviteCounts({ counts }: { counts: InvitesAnswer['counts'] }) {
  return (
    <p className="meta invite-counts">
      {INVITE_STAGES.map((stage) => (
        <span key={stage}>
          {`${INVITE_STAGE_WORDS[stage]}: `}
          <b>{counts[stage] ?? 0}</b>
        </span>
      ))}
    </p>
  );
}
