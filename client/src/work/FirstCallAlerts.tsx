// The card that floats over every screen of a mechanic on duty: a job offered to them first, or
// news of a new job near them. Fed by its own poll; can be accepted, opened, put aside or snoozed.
import { useCallback, useEffect, useId, useRef, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { CountdownButton } from '../ui/jobs/CountdownButton';
import { FIRST_CALL_SECONDS, formatMinSec, secondsUntil } from '../ui/jobs/firstCall';
import { acceptLabel, takeQuestion } from './boardRows';
import { acceptFailureText } from './acceptOutcome';
import { loadSeenAlerts, onSnoozeChange, saveSeenAlerts, snoozeAlerts, snoozedUntil } from './alertStores';
import { readFirstCalls } from './firstCallAnswer';
import './jobBoard.css';
import { useInterval } from '../core/api/polling';
import { useLoad } from '../ui/useLoad';
import { REACH_ALERT_KEY, useAlertFocus } from '../ui/alertFocus';
import { useFloatingTop } from '../ui/floatingTop';
import { AlertBox } from '../ui/AlertBox';
import { NewsCard, newsHead, OfferCard } from './FirstCallCards';
import { useConfirm } from '../ui/Dialog';
import { type FirstCallOffer, type JobNews } from '../core/api/records/board';

export const FIRST_CALL_POLL_MS = 5_000;
export const CARD_TICK_MS = 250;
export const SNOOZED_TICK_MS = 15_000;
export const CARD_OFFLINE_TEXT = 'You are offline. Accepting a job needs a connection.';

export interface FirstCallAlertsProps {
  api: Pick<ApiClient, 'firstCalls' | 'acceptJob'>;
  enabled: boolean;
  onOpenJob: (id: string) => void;
  onAccepted: (id: string) => void;
}

export type CardItem = { kind: 'offer'; offer: FirstCallOffer } | { kind: 'news'; news: JobNews } | null;

/** What the card shows: nothing while off or snoozed, else the first live unseen offer, else news. */
export function cardItem(
  offers: readonly FirstCallOffer[],
  news: readonly JobNews[],
  seen: ReadonlySet<string>,
  enabled: boolean,
  snoozed: boolean,
  now: number,
): CardItem {
  if (!enabled || snoozed) return null;
  const offer = offers.find((o) => !seen.has(o.id) && secondsUntil(o.until, now) > 0);
  if (offer) return { kind: 'offer', offer };
  const item = news.find((n) => !seen.has(n.id));
  return item ? { kind: 'news', news: item } : null;
}

/** What is said of a card that came while the user was typing elsewhere. */
export function arrivalText(item: NonNullable<CardItem>): string {
  const head = item.kind === 'offer' ? 'First call' : newsHead(item.news);
  const job = item.kind === 'offer' ? item.offer : item.news;
  return `${head}: ${job.tail} at ${job.airport}. Press ${REACH_ALERT_KEY} to answer.`;
}

export function FirstCallAlerts({ api, enabled, onOpenJob, onAccepted }: FirstCallAlertsProps) {
  const [windowSeconds, setWindowSeconds] = useState(FIRST_CALL_SECONDS);
  const [seen, setSeen] = useState<ReadonlySet<string>>(loadSeenAlerts);
  const [now, setNow] = useState(() => Date.now());
  const [accepting, setAccepting] = useState(false);
  /** The failure of the last accept, for the job it concerned. */
  const [error, setError] = useState<{ id: string; text: string } | null>(null);
  const { ask, dialog } = useConfirm();
  const [snoozeEnd, setSnoozeEnd] = useState<number | null>(() => snoozedUntil());

  useEffect(() => onSnoozeChange(setSnoozeEnd), []);

  // Polled while on duty and the page is not hidden, and on focus. A failed poll changes nothing;
  // the card keeps the last lists. It asks whatever the browser believes of the network: a service
  // on this machine answers although no other interface is up, and a first call is worth a try.
  const polled = useLoad(async () => ({ ...readFirstCalls(await api.firstCalls()), at: Date.now() }), [api], {
    enabled,
    reloadOn: ['focus'],
  });
  useInterval(
    () => {
      if (document.visibilityState !== 'hidden') void polled.reload();
    },
    enabled,
    FIRST_CALL_POLL_MS,
  );
  const offers: readonly FirstCallOffer[] = polled.data?.offers ?? [];
  const news: readonly JobNews[] = polled.data?.news ?? [];
  const [answerShown, setAnswerShown] = useState<typeof polled.data>(null);
  if (polled.data !== null && polled.data !== answerShown) {
    setAnswerShown(polled.data);
    if (polled.data.seconds > 0) setWindowSeconds(polled.data.seconds);
    setNow(polled.data.at);
  }

  const snoozed = snoozeEnd !== null && snoozeEnd > now;
  const item = cardItem(offers, news, seen, enabled, snoozed, now);
  const ticking =
    enabled && (snoozed || item?.kind === 'offer' || (item?.kind === 'news' && !!item.news.heldUntil));
  const tickMs = snoozed ? SNOOZED_TICK_MS : CARD_TICK_MS;

  useInterval(() => setNow(Date.now()), ticking, tickMs);

  const markSeen = useCallback((id: string) => {
    setSeen((previous) => {
      if (previous.has(id)) return previous;
      const next = new Set(previous).add(id);
      saveSeenAlerts(next);
      return next;
    });
  }, []);

  const shownId = item === null ? null : item.kind === 'offer' ? item.offer.id : item.news.id;
  const cardRef = useRef<HTMLDivElement>(null);
  const describedBy = useId();
  const { waiting } = useAlertFocus(shownId, cardRef, () => {
    if (shownId !== null && !accepting) markSeen(shownId);
  });
  useFloatingTop(cardRef, shownId !== null);
  // Told when the card comes while the user types elsewhere; the region is there before its text.
  const arrival = (
    <p className="visually-hidden" aria-live="polite">
      {waiting && item ? arrivalText(item) : ''}
    </p>
  );

  if (!item)
    return (
      <>
        {arrival}
        {dialog}
      </>
    );

  const job = item.kind === 'offer' ? item.offer : item.news;
  const held = item.kind === 'news' && item.news.heldUntil ? secondsUntil(item.news.heldUntil, now) : 0;
  const left = item.kind === 'offer' ? secondsUntil(item.offer.until, now) : held;

  async function accept() {
    if (!(await ask({ title: takeQuestion(job.tail, job.airport, job.budgetCents), confirm: 'Take it' })))
      return;
    setAccepting(true);
    setError(null);
    try {
      await api.acceptJob(job.id);
      markSeen(job.id);
      onAccepted(job.id);
    } catch (failure) {
      setError({ id: job.id, text: acceptFailureText(failure, CARD_OFFLINE_TEXT) });
    } finally {
      setAccepting(false);
    }
  }

  const view = () => {
    markSeen(job.id);
    onOpenJob(job.id);
  };
  const putAside = () => markSeen(job.id);
  const snooze = () => {
    markSeen(job.id);
    snoozeAlerts();
  };

  const acceptButton = (
    <CountdownButton
      seconds={accepting ? 0 : held}
      disabled={accepting || held > 0}
      onClick={() => void accept()}
    >
      {accepting ? 'Accepting…' : held > 0 ? `Opens in ${formatMinSec(held)}` : acceptLabel(job.budgetCents)}
    </CountdownButton>
  );
  const errorLine = error?.id === job.id && (
    <p className="error" role="alert">
      {error.text}
    </p>
  );
  const quietActions = (
    <>
      <button type="button" className="link" disabled={accepting} onClick={putAside}>
        Not now
      </button>
      <button type="button" className="link" disabled={accepting} onClick={snooze}>
        Snooze 1 hr
      </button>
    </>
  );

  // Both cards: one box that can hold the focus, described by its job line.
  const box = {
    boxRef: cardRef,
    className: 'first-call',
    role: 'alertdialog',
    describedBy,
  } as const;
  const card = { describedBy, windowSeconds, errorLine, acceptButton, quietActions, accepting, onView: view };

  return (
    <>
      {arrival}
      {dialog}
      <AlertBox {...box} label={item.kind === 'offer' ? 'A job offered to you first' : 'A new job near you'}>
        {item.kind === 'offer' ? (
          <OfferCard {...card} offer={item.offer} left={left} />
        ) : (
          <NewsCard {...card} news={item.news} held={held} />
        )}
      </AlertBox>
    </>
  );
}
