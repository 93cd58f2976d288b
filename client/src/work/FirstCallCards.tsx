// What the first-call alerts' card shows: a job offered to the mechanic first, with its timer, or
// news of a new job near them. `FirstCallBox` gives both their box, their buttons and their failure line.
import type { ReactNode } from 'react';
import type { FirstCallOffer, JobNews } from '../core/api/records/board';
import { formatMinSec } from '../ui/jobs/firstCall';

/** The bar's fill in percent: the time left of the whole window, at most 100. */
export const barPercent = (left: number, windowSeconds: number): number =>
  Math.min(100, (left / windowSeconds) * 100);

export function newsHead(news: JobNews): string {
  if (news.wantedLine) return 'Planned work · taking quotes';
  return news.matchMode === 'CHOOSE' ? 'New job · taking quotes' : 'New job near you';
}

function distanceText(miles: number | null): string {
  if (miles === null || miles === undefined) return '';
  return miles === 0 ? ' · at your home base' : ` · ${miles} mi away`;
}

function newsNote(news: JobNews, held: number): string {
  if (held > 0)
    return "A nearer mechanic has first call. If they don't take it, it opens to you when the timer ends.";
  if (news.matchMode === 'CHOOSE')
    return 'The operator is choosing. Send your price and when you can be there.';
  return 'Open to everyone. First to accept takes it.';
}

function Bar({ left, windowSeconds }: { left: number; windowSeconds: number }) {
  return (
    <div className="first-call-bar" aria-hidden="true">
      <span style={{ width: `${barPercent(left, windowSeconds)}%` }} />
    </div>
  );
}

interface CardProps {
  /** The id of the job line, which describes the card's box. */
  describedBy: string;
  /** The whole first-call window in seconds, for the bar. */
  windowSeconds: number;
  errorLine: ReactNode;
  acceptButton: ReactNode;
  /** "Not now" and "Snooze 1 hr". */
  quietActions: ReactNode;
  accepting: boolean;
  onView: () => void;
}

export function OfferCard({ offer, left, ...card }: CardProps & { offer: FirstCallOffer; left: number }) {
  return (
    <>
      <Bar left={left} windowSeconds={card.windowSeconds} />
      <div className="first-call-head">
        <span>First call</span>
        <span role="timer" aria-live="off">
          {formatMinSec(left)}
        </span>
      </div>
      <p className="first-call-job" id={card.describedBy}>
        <span className="tail">{offer.tail}</span> {offer.airport} · {offer.aircraft}
      </p>
      <p className="first-call-issue">{offer.issue}</p>
      <p className="first-call-note">
        Yours alone to accept until the timer ends. After that it stays on the board, open to everyone.
      </p>
      {card.errorLine}
      <div className="first-call-actions">
        {card.acceptButton}
        <button type="button" className="secondary" disabled={card.accepting} onClick={card.onView}>
          View
        </button>
        {card.quietActions}
      </div>
    </>
  );
}

export function NewsCard({ news: story, held, ...card }: CardProps & { news: JobNews; held: number }) {
  return (
    <>
      {held > 0 && <Bar left={held} windowSeconds={card.windowSeconds} />}
      <div className="first-call-head">
        <span>{newsHead(story)}</span>
        {held > 0 && (
          <span role="timer" aria-live="off">
            {formatMinSec(held)}
          </span>
        )}
      </div>
      <p className="first-call-job" id={card.describedBy}>
        <span className="tail">{story.tail}</span> {story.airport} · {story.aircraft}
        {distanceText(story.miles)}
      </p>
      {story.wantedLine && <p className="first-call-wanted">{story.wantedLine}</p>}
      <p className="first-call-issue">{story.issue}</p>
      <p className="first-call-note">{newsNote(story, held)}</p>
      {card.errorLine}
      <div className="first-call-actions">
        {story.matchMode === 'CHOOSE' ? (
          <button type="button" disabled={card.accepting} onClick={card.onView}>
            Send a quote
          </button>
        ) : (
          <>
            {card.acceptButton}
            <button type="button" className="secondary" disabled={card.accepting} onClick={card.onView}>
              View
            </button>
          </>
        )}
        {card.quietActions}
      </div>
    </>
  );
}
