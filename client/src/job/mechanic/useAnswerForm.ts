// The candidate's answer form's state: the typed values kept as a draft, the checks of the amounts
// and the arrival, the answer's send and take-back, and the focus that follows the form and the
// sent answer as they swap places.
import { useEffect, useRef, useState } from 'react';
import { useConfirm } from '../../ui/Dialog';
import { useDraft } from '../../ui/useDraft';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { beyondRadiusText } from '../../ui/format/text';
import { dollarsEntry, entryError, hoursEntry, optionalDollarsEntry } from '../../ui/jobs/entry';
import { quoteTotalCents } from '../../ui/jobs/quote';
import type { Job, QuoteBreakdown } from '../../core/api/records/job';
import { isRealIsoDate } from '../../ui/jobs/wanted';
import { rovingGroup } from '../../ui/rovingGroup';
import { useAction } from '../../ui/useAction';
import { partsEntry } from '../money/MoneyFields';
import { dollarsField, localDateTimeValue, minutesFromNow, typedQuote } from '../money/quoteEntry';

export const ANSWER_ETA_CHOICES_MIN = [15, 30, 45, 60, 90, 120] as const;
export const PLANNED_MIN_MINUTES = 5;
export const PLANNED_MAX_MINUTES = 1_440;
export const ANSWER_NOTE_MAX = 500;
export const ANSWER_SENT_TEXT =
  'Sent. The operator sees your answer now; you will be told if they choose you.';
export const ANSWER_OFFLINE_TEXT =
  'No connection, so your answer was not sent. Try again when you have signal.';
export const ANSWER_TAKEN_BACK_TEXT = 'Answer taken back.';
export const TAKE_BACK_OFFLINE_TEXT = 'No connection. Your answer still stands.';
export const TIME_PASSED_TEXT = 'That time has passed. Choose a later day or time.';

export interface AnswerApi {
  respondToJob(
    jobId: string,
    etaMinutes: number,
    breakdown: QuoteBreakdown,
    note: string,
    partsNonReturnableCents?: number,
    arrivalAt?: string | null,
  ): Promise<void>;
  withdrawResponse(jobId: string): Promise<void>;
}

export interface MechanicAnswerFormProps {
  api: AnswerApi;
  job: Job;
  onChanged: () => void;
}

export interface Values {
  minutes: number | null;
  arrival: string;
  rate: string;
  hours: string;
  callOut: string;
  parts: string;
  nonReturnable: string;
  note: string;
}

/** What the answer still lacks before it can be sent, or null when it is complete. */
function answerMissing(refused: boolean, quoted: boolean, arrives: boolean): string | null {
  if (refused) return 'Correct the amounts marked above to send.';
  if (!quoted) return 'Enter your rate and hours to send.';
  return arrives ? null : 'Choose when you can be there to send.';
}

/** The planned arrival to start from: the answer's, else the first wanted day's usual hour if still ahead. */
function startingArrival(job: Job, now: Date): string {
  const answered = job.myResponse?.arrivalAt;
  if (answered) return localDateTimeValue(new Date(answered));
  if (!isRealIsoDate(job.wantedFrom)) return '';
  const [year, month, day] = job.wantedFrom.split('-').map(Number);
  const at = new Date(year, month - 1, day, job.wantedSlot === 'AFTERNOON' ? 13 : 9, 0);
  return at.getTime() > now.getTime() ? localDateTimeValue(at) : '';
}

function startingValues(job: Job, now: Date): Values {
  const mine = job.myResponse;
  const quote = mine?.breakdown;
  return {
    minutes: mine?.etaMinutes ?? null,
    arrival: startingArrival(job, now),
    rate: dollarsField(quote?.hourlyRateCents ?? job.quoteDefaults?.hourlyRateCents),
    hours: quote?.hoursTenths ? String(quote.hoursTenths / 10) : '',
    callOut: dollarsField(quote?.callOutCents ?? job.quoteDefaults?.callOutCents),
    parts: dollarsField(quote?.partsCents),
    nonReturnable: dollarsField(mine?.partsNonReturnableCents),
    note: mine?.note ?? '',
  };
}

/** The answer form's state, checks and the two calls; the focus follows the form and the answer as they swap. */
export function useAnswerForm({ api, job, onChanged }: MechanicAnswerFormProps) {
  const [firstShown] = useState(() => new Date());
  // What was typed survives a session that ends under the form (ui/useDraft); a change of an
  // answer that was under way opens for editing again.
  const draft = useDraft<Values>(DRAFT_FORMS.mechanicAnswer(job.id), () => startingValues(job, firstShown));
  const { value: values, set: setValues } = draft;
  const [editing, setEditing] = useState(!job.myResponse || draft.restored);
  // One request at a time: a second press before the form draws itself busy sends nothing.
  const action = useAction();
  const sending = action.busy;
  // Set when the form and the sent answer swap places, so the focus follows to the one that shows.
  const swapped = useRef(false);
  const answerBox = useRef<HTMLDivElement>(null);
  const formBox = useRef<HTMLFormElement>(null);
  const message = action.error ?? action.done;
  const { ask, dialog } = useConfirm();
  const planned = job.planned === true;
  const quote = typedQuote(values);
  const total = quote ? quoteTotalCents(quote) : null;
  const parts = partsEntry(values.parts, values.nonReturnable);
  const errors = {
    rate: entryError(values.rate, dollarsEntry),
    hours: entryError(values.hours, hoursEntry),
    callOut: entryError(values.callOut, optionalDollarsEntry),
    ...parts.errors,
  };
  const refused = Object.values(errors).some((error) => error !== undefined);
  const set = (name: keyof Values) => (event: { target: { value: string } }) =>
    setValues((v) => ({ ...v, [name]: event.target.value }));
  const mine = job.myResponse;

  const send = async () => {
    if (!quote || refused || sending) return;
    let etaMinutes = values.minutes;
    let arrivalAt: string | null = null;
    if (planned) {
      const at = new Date(values.arrival);
      const minutes = minutesFromNow(at);
      if (Number.isNaN(minutes) || minutes <= 0) {
        action.fail(TIME_PASSED_TEXT);
        return;
      }
      etaMinutes = Math.min(PLANNED_MAX_MINUTES, Math.max(PLANNED_MIN_MINUTES, minutes));
      arrivalAt = at.toISOString();
    }
    if (etaMinutes === null) return;
    const beyond = beyondRadiusText(job.distanceFromYou?.miles, job.distanceFromYou?.radiusMiles);
    if (beyond && !mine && !(await ask({ title: `${beyond} Answer anyway?`, confirm: 'Answer' }))) return;
    const nonReturnable = parts.nonReturnableCents();
    await action.run(
      () => api.respondToJob(job.id, etaMinutes, quote, values.note.trim(), nonReturnable, arrivalAt),
      {
        words: { offline: ANSWER_OFFLINE_TEXT },
        onSuccess: () => {
          draft.clear();
          swapped.current = true;
          setEditing(false);
          onChanged();
          return ANSWER_SENT_TEXT;
        },
      },
    );
  };

  const takeBack = () =>
    action.run(() => api.withdrawResponse(job.id), {
      words: { offline: TAKE_BACK_OFFLINE_TEXT },
      onSuccess: () => {
        swapped.current = true;
        setEditing(true);
        setValues((v) => ({ ...v, minutes: null }));
        onChanged();
        return ANSWER_TAKEN_BACK_TEXT;
      },
    });

  const arrival = rovingGroup('radio', ANSWER_ETA_CHOICES_MIN, values.minutes, (minutes) =>
    setValues((v) => ({ ...v, minutes })),
  );
  const missing = answerMissing(
    refused,
    quote !== null,
    planned ? values.arrival !== '' : values.minutes !== null,
  );
  const showing = !editing && mine;

  const answerShown = Boolean(showing);
  useEffect(() => {
    if (!swapped.current) return;
    swapped.current = false;
    if (answerShown) answerBox.current?.focus();
    else formBox.current?.querySelector<HTMLElement>('input, [role="radio"]')?.focus();
  }, [answerShown]);

  /** Opens the form over the sent answer. */
  const change = () => {
    swapped.current = true;
    setEditing(true);
  };

  return {
    change,
    restored: draft.restored,
    firstShown,
    values,
    setValues,
    action,
    sending,
    answerBox,
    formBox,
    message,
    dialog,
    planned,
    total,
    parts,
    errors,
    set,
    mine,
    send,
    takeBack,
    arrival,
    missing,
    showing,
  };
}

export type AnswerForm = ReturnType<typeof useAnswerForm>;
