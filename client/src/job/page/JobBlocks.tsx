// Small blocks of the job page's main column: the card hold, the arrival time, the still-needed
// prompt and the timeline.
import { actionControl } from '../../ui/actionControl';
import { useConfirm } from '../../ui/Dialog';
import type { ApiClient } from '../../core/api/apiClient';
import { Icon } from '../../ui/Icon';
import { formatMoney } from '../../ui/format/money';
import { formatDateTime, timeOfDayText, timeUntil } from '../../ui/format/time';
import { jobStatusLabel } from '../../ui/jobs/labels';
import type { Job, TimelineEntry } from '../../core/api/records/job';
import type { JobAct } from './jobAct';
import { OFFLINE_NOTHING_CHANGED } from './jobText';
import { openServiceAddress } from './serviceLinks';

export const CARD_PAGE_TEXT = "Finish on Stripe's page, then come back here.";
export const CARD_PAGE_REFUSED_TEXT =
  "The card provider's page could not be opened from here. Try again, or contact dispatch.";

interface ActProps {
  job: Job;
  busy: string | null;
  act: JobAct;
}

export function CardHold({ job, busy, act, api }: ActProps & { api: Pick<ApiClient, 'holdCard'> }) {
  const hold = job.cardHold;
  if (!hold) return null;
  const amount =
    hold.amountCents === null || hold.amountCents === undefined
      ? 'A hold'
      : `A ${formatMoney(hold.amountCents)} hold`;
  const press = () =>
    act(
      'card-hold',
      async () => {
        const answer = await api.holdCard(job.id);
        if (answer.url !== undefined) {
          return (await openServiceAddress(answer.url)) ? CARD_PAGE_TEXT : CARD_PAGE_REFUSED_TEXT;
        }
        return answer.message ?? null;
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <section className="panel card-hold" aria-label="Put a hold on your card">
      <h2 className="eyebrow">Put a hold on your card</h2>
      <p>{`${amount} on your card sends this to mechanics. Nothing is charged until the work is done.`}</p>
      {hold.lastFailure && <p className="error">{hold.lastFailure}</p>}
      <button
        type="button"
        className="primary"
        {...actionControl(busy !== null)}
        onClick={() => void press()}
      >
        {busy === 'card-hold' ? 'Opening…' : 'Put the hold on my card'}
      </button>
    </section>
  );
}

export function ArrivalTime({
  at,
  live,
  viewerIsMechanic,
  now,
}: {
  at: string;
  live: boolean;
  viewerIsMechanic: boolean;
  now: number;
}) {
  const until = timeUntil(at, now);
  const line = live
    ? `${viewerIsMechanic ? 'Your arrival' : 'Arriving'} ${until}, from ${viewerIsMechanic ? 'your' : 'their'} location`
    : `${viewerIsMechanic ? 'You told the operator' : 'Mechanic expected'} ${until}`;
  return (
    <div className="eta">
      <Icon name="clock" size={22} />
      <div>
        <p className="eta-when">{timeOfDayText(at, new Date(now))}</p>
        <p className="eta-rel">{line}</p>
      </div>
    </div>
  );
}

export function StillNeeded({ job, busy, act, api }: ActProps & { api: Pick<ApiClient, 'keepJobOpen'> }) {
  const press = () => act('keep', () => api.keepJobOpen(job.id), OFFLINE_NOTHING_CHANGED);
  return (
    <section className="panel still-needed" aria-label="Still need a mechanic?">
      <h2 className="eyebrow">Still need a mechanic?</h2>
      <p>
        Nobody has taken this job in 3 days. Keep it open, or cancel it below. It closes by itself in a day if
        we don&apos;t hear back.
      </p>
      <button
        type="button"
        className="primary"
        {...actionControl(busy !== null)}
        onClick={() => void press()}
      >
        {busy === 'keep' ? 'Keeping…' : 'Keep it open'}
      </button>
    </section>
  );
}

export function Timeline({ entries }: { entries: readonly TimelineEntry[] }) {
  return (
    <section aria-labelledby="timeline-title">
      <h2 id="timeline-title" className="eyebrow">
        What has happened
      </h2>
      <ol className="timeline">
        {entries.map((entry) => (
          <li key={entry.id}>
            <span className="timeline-dot" aria-hidden="true" />
            <span className="timeline-what">
              {jobStatusLabel(entry.status)}
              {entry.note ? ` - ${entry.note}` : ''}
            </span>
            <span className="timeline-note">{formatDateTime(entry.at)}</span>
          </li>
        ))}
      </ol>
    </section>
  );
}

export function BlockLink({
  name,
  busy,
  act,
  api,
  jobId,
}: {
  name: string;
  busy: string | null;
  act: JobAct;
  api: Pick<ApiClient, 'blockOtherParty'>;
  jobId: string;
}) {
  const { ask, dialog } = useConfirm();
  const press = async () => {
    const asked = `Block ${name}? You won't be able to message each other or be matched on another job. You can unblock under Account.`;
    if (!(await ask({ title: asked, confirm: `Block ${name}`, danger: true }))) return;
    void act('block', () => api.blockOtherParty(jobId), OFFLINE_NOTHING_CHANGED);
  };
  return (
    <>
      <button
        type="button"
        className="link-button block-link"
        {...actionControl(busy !== null)}
        onClick={() => void press()}
      >
        {`Block ${name}`}
      </button>
      {dialog}
    </>
  );
}
