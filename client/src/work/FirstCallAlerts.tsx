// The card that floats over every screen of a mechanic on duty: a job offered to them first, or
// news of a new job near them. Fed by its own poll; can be accepted, opened, put aside or snoozed.
// The poll, the card's state and its actions live in `useFirstCallAlerts`; the box in `FirstCallBox`.
import { useId, useRef } from 'react';
import { newsHead } from './FirstCallCards';
import { FirstCallBox } from './FirstCallBox';
import { useFirstCallAlerts, type CardItem, type FirstCallAlertsProps } from './useFirstCallAlerts';
import './jobBoard.css';
import { REACH_ALERT_KEY, useAlertFocus } from '../ui/alertFocus';
import { useFloatingTop } from '../ui/floatingTop';

export type { FirstCallAlertsProps } from './useFirstCallAlerts';

/** What is said of a card that came while the user was busy elsewhere; the key is named the first time. */
export function arrivalText(item: NonNullable<CardItem>, withKey = true): string {
  const head = item.kind === 'offer' ? 'First call' : newsHead(item.news);
  const job = item.kind === 'offer' ? item.offer : item.news;
  const line = `${head}: ${job.tail} at ${job.airport}.`;
  return withKey ? `${line} Press ${REACH_ALERT_KEY} to answer.` : line;
}

export function FirstCallAlerts(props: FirstCallAlertsProps) {
  const { item, accepting, markSeen, dialog, ...card } = useFirstCallAlerts(props);
  const shownId = item === null ? null : item.kind === 'offer' ? item.offer.id : item.news.id;
  const cardRef = useRef<HTMLDivElement>(null);
  const describedBy = useId();
  const { waiting, firstToWait } = useAlertFocus(shownId, cardRef, () => {
    if (shownId !== null && !accepting) markSeen(shownId);
  });
  useFloatingTop(cardRef, shownId !== null);

  return (
    <>
      {/* Told when the card comes while the user types elsewhere; the region is there before its text. */}
      <p className="visually-hidden" aria-live="polite">
        {waiting && item ? arrivalText(item, firstToWait) : ''}
      </p>
      {dialog}
      {item && (
        <FirstCallBox
          {...card}
          item={item}
          boxRef={cardRef}
          describedBy={describedBy}
          accepting={accepting}
        />
      )}
    </>
  );
}
