// The state and actions of the first-call alerts: the poll of offers and news, what has been seen,
// the snooze, the clock the timers count by, and accepting, opening, putting aside or snoozing the
// job on the card. `FirstCallAlerts` shows the card; `FirstCallBox` and `FirstCallCards` its parts.
import { useCallback, useEffect, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { FIRST_CALL_SECONDS, secondsUntil } from '../ui/jobs/firstCall';
import { takeQuestion } from './boardRows';
import { acceptFailureText } from './acceptOutcome';
import { loadSeenAlerts, onSnoozeChange, saveSeenAlerts, snoozeAlerts, snoozedUntil } from './alertStores';
import { readFirstCalls } from './firstCallAnswer';
import { useInterval } from '../core/api/polling';
import { useLoad } from '../ui/useLoad';
import { useAction } from '../ui/useAction';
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

export function useFirstCallAlerts({ api, enabled, onOpenJob, onAccepted }: FirstCallAlertsProps) {
  const [windowSeconds, setWindowSeconds] = useState(FIRST_CALL_SECONDS);
  const [seen, setSeen] = useState<ReadonlySet<string>>(loadSeenAlerts);
  const [now, setNow] = useState(() => Date.now());
  const acceptance = useAction();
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

  const job = item === null ? null : item.kind === 'offer' ? item.offer : item.news;
  const held = item?.kind === 'news' && item.news.heldUntil ? secondsUntil(item.news.heldUntil, now) : 0;
  const left = item?.kind === 'offer' ? secondsUntil(item.offer.until, now) : held;

  async function accept() {
    if (!job) return;
    if (!(await ask({ title: takeQuestion(job.tail, job.airport, job.budgetCents), confirm: 'Take it' })))
      return;
    setError(null);
    await acceptance.run(
      async () => {
        await api.acceptJob(job.id);
        markSeen(job.id);
        onAccepted(job.id);
      },
      {
        onFailure: (failure) => setError({ id: job.id, text: acceptFailureText(failure, CARD_OFFLINE_TEXT) }),
      },
    );
  }

  const actions = {
    accept: () => void accept(),
    view: () => {
      if (!job) return;
      markSeen(job.id);
      onOpenJob(job.id);
    },
    putAside: () => {
      if (job) markSeen(job.id);
    },
    snooze: () => {
      if (!job) return;
      markSeen(job.id);
      snoozeAlerts();
    },
  };

  return {
    item,
    /** The failure of the last accept, when it concerned the job on the card. */
    errorText: job && error?.id === job.id ? error.text : null,
    windowSeconds,
    held,
    left,
    accepting: acceptance.busy,
    markSeen,
    actions,
    dialog,
  };
}
