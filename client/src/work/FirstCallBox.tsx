// The first-call alerts' floating box: the job offered first or the news of a new one, with the
// accept button (held shut while a nearer mechanic has the first call), the accept's failure line
// and the quiet actions, "Not now" and "Snooze 1 hr".
import type { RefObject } from 'react';
import { AlertBox } from '../ui/AlertBox';
import { CountdownButton } from '../ui/jobs/CountdownButton';
import { formatMinSec } from '../ui/jobs/firstCall';
import { acceptLabel } from './boardRows';
import { NewsCard, OfferCard } from './FirstCallCards';
import type { CardItem } from './useFirstCallAlerts';
import { ErrorLine } from '../ui/ErrorLine';

export interface FirstCallBoxProps {
  item: NonNullable<CardItem>;
  boxRef: RefObject<HTMLDivElement | null>;
  /** The id of the job line, which describes the box. */
  describedBy: string;
  windowSeconds: number;
  /** Seconds until a held job opens to this mechanic; 0 when it is open. */
  held: number;
  /** Seconds left of the offer's first call. */
  left: number;
  accepting: boolean;
  errorText: string | null;
  actions: { accept: () => void; view: () => void; putAside: () => void; snooze: () => void };
}

export function FirstCallBox({
  item,
  boxRef,
  describedBy,
  held,
  left,
  accepting,
  ...box
}: FirstCallBoxProps) {
  const { actions } = box;
  const job = item.kind === 'offer' ? item.offer : item.news;
  const acceptButton = (
    <CountdownButton seconds={accepting ? 0 : held} disabled={accepting || held > 0} onClick={actions.accept}>
      {accepting ? 'Accepting…' : held > 0 ? `Opens in ${formatMinSec(held)}` : acceptLabel(job.budgetCents)}
    </CountdownButton>
  );
  const errorLine = <ErrorLine text={box.errorText} />;
  const quietActions = (
    <>
      <button type="button" className="link" disabled={accepting} onClick={actions.putAside}>
        Not now
      </button>
      <button type="button" className="link" disabled={accepting} onClick={actions.snooze}>
        Snooze 1 hr
      </button>
    </>
  );
  const card = {
    describedBy,
    windowSeconds: box.windowSeconds,
    errorLine,
    acceptButton,
    quietActions,
    accepting,
    onView: actions.view,
  };

  // Both cards: one box that can hold the focus, described by its job line.
  return (
    <AlertBox
      boxRef={boxRef}
      className="first-call"
      role="alertdialog"
      describedBy={describedBy}
      label={item.kind === 'offer' ? 'A job offered to you first' : 'A new job near you'}
    >
      {item.kind === 'offer' ? (
        <OfferCard {...card} offer={item.offer} left={left} />
      ) : (
        <NewsCard {...card} news={item.news} held={held} />
      )}
    </AlertBox>
  );
}
