// The stages an invited mechanic goes through, their words and chip tones, and the counts line
// that the invites page and the business page's recruiting panel both show.
import type { ChipTone } from '../sections';
import type { InvitesAnswer, InviteStage } from '../../core/api/records/deskInvites';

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
