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

/** The bar's fill in percent: the time left of the whole window, at most 100. */
export const barPercent = (left: number, windowSeconds: number): number =>
  Math.min(100, (left / windowSeconds) * 100);

function distanceText(miles: number | null): string {
  if (miles === null || miles === undefined) return '';
  return miles === 0 ? ' · at your home base' : ` · ${miles} mi away`;
}

function newsHead(news: JobNews): string {
  if (news.wantedLine) return 'Planned work · taking quotes';
  return news.matchMode === 'CHOOSE' ? 'New job · taking quotes' : 'New job near you';
}

function newsNote(news: JobNews, held: number): string {
  if (held > 0)
    return "A nearer mechanic has first call. If they don't take it, it opens to you when the timer ends.";
  if (news.matchMode === 'CHOOSE')
    return 'The operator is choosing. Send your price and when you can be there.';
  return 'Open to everyone. First to accept takes it.';
}

/** What is said of a card that came while the user was typing elsewhere. */
export function arrivalText(item: NonNullable<CardItem>): string {
  const head = item.kind === 'offer' ? 'First call' : newsHead(item.news);
  const job = item.kind === 'offer' ? item.offer : item.news;
  return `${head}: ${job.tail} at ${job.airport}. Press ${REACH_ALERT_KEY} to answer.`;
}

function Bar({ left, windowSeconds }: { left: number; windowSeconds: number }) {
  return (
    <div className="first-call-bar" aria-hidden="true">
      <span style={{ width: `${barPercent(left, windowSeconds)}%` }} />
    </div>
  );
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

  if (item.kind === 'offer') {
    return (
      <>
        {arrival}
        {dialog}
        <AlertBox {...box} label="A job offered to you first">
          <Bar left={left} windowSeconds={windowSeconds} />
          <div className="first-call-head">
            <span>First call</span>
            <span role="timer" aria-live="off">
              {formatMinSec(left)}
            </span>
          </div>
          <p className="first-call-job" id={describedBy}>
            <span className="tail">{job.tail}</span> {job.airport} · {item.offer.aircraft}
          </p>
          <p className="first-call-issue">{job.issue}</p>
          <p className="first-call-note">
            Yours alone to accept until the timer ends. After that it stays on the board, open to everyone.
          </p>
          {errorLine}
          <div className="first-call-actions">
            {acceptButton}
            <button type="button" className="secondary" disabled={accepting} onClick={view}>
              View
            </button>
            {quietActions}
          </div>
        </AlertBox>
      </>
    );
  }

  const story = item.news;
  return (
    <>
      {arrival}
      {dialog}
      <AlertBox {...box} label="A new job near you">
        {held > 0 && <Bar left={held} windowSeconds={windowSeconds} />}
        <div className="first-call-head">
          <span>{newsHead(story)}</span>
          {held > 0 && (
            <span role="timer" aria-live="off">
              {formatMinSec(held)}
            </span>
          )}
        </div>
        <p className="first-call-job" id={describedBy}>
          <span className="tail">{story.tail}</span> {story.airport} · {story.aircraft}
          {distanceText(story.miles)}
        </p>
        {story.wantedLine && <p className="first-call-wanted">{story.wantedLine}</p>}
        <p className="first-call-issue">{story.issue}</p>
        <p className="first-call-note">{newsNote(story, held)}</p>
        {errorLine}
        <div className="first-call-actions">
          {story.matchMode === 'CHOOSE' ? (
            <button type="button" disabled={accepting} onClick={view}>
              Send a quote
            </button>
          ) : (
            <>
              {acceptButton}
              <button type="button" className="secondary" disabled={accepting} onClick={view}>
                View
              </button>
            </>
          )}
          {quietActions}
        </div>
      </AlertBox>
    </>
  );
}
