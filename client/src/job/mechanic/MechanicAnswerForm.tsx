// A candidate's answer to a job whose operator chooses: when they can be there and their quote.
// It sends, changes and takes back the answer by itself, and shows its own message.
import { actionControl, readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { useEffect, useRef, useState } from 'react';
import { useConfirm } from '../../ui/Dialog';
import { useDraft } from '../../ui/useDraft';
import { RestoredNote } from '../../ui/RestoredNote';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { formatMoney } from '../../ui/format/money';
import { beyondRadiusText } from '../../ui/format/text';
import { timeAgo, timeOfDayText } from '../../ui/format/time';
import { dollarsEntry, entryError, hoursEntry, optionalDollarsEntry } from '../../ui/jobs/entry';
import { quoteBreakdownText, quoteTotalCents } from '../../ui/jobs/quote';
import type { Job, QuoteBreakdown } from '../../core/api/records/job';
import { isRealIsoDate } from '../../ui/jobs/wanted';
import { rovingGroup } from '../../ui/rovingGroup';
import { useAction } from '../../ui/useAction';
import { AmountGrid, NotedField, partsEntry } from '../money/MoneyFields';
import {
  dollarsField,
  localDateTimeValue,
  minutesChipLabel,
  minutesFromNow,
  typedQuote,
} from '../money/quoteEntry';
import { Field } from '../../ui/Field';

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

interface Values {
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

/** "in 45 min", "in 1.5 hr", or the time of day of a planned arrival. */
function canBeThereText(etaMinutes: number | null | undefined, arrivalAt: string | null | undefined): string {
  if (arrivalAt) return timeOfDayText(arrivalAt);
  const minutes = etaMinutes ?? 0;
  return minutes < 60 ? `in ${minutes} min` : `in ${Number((minutes / 60).toFixed(1))} hr`;
}

function budgetLine(budgetCents: number | null | undefined, total: number | null): string {
  if (budgetCents === null || budgetCents === undefined) return "They didn't give a budget.";
  let line = `Their budget is ${formatMoney(budgetCents)}`;
  if (total !== null && total !== budgetCents) {
    line += `, you're ${formatMoney(Math.abs(total - budgetCents))} ${total > budgetCents ? 'over' : 'under'} it`;
  }
  return `${line}.`;
}

/** The answer form's state, checks and the two calls; the focus follows the form and the answer as they swap. */
function useAnswerForm({ api, job, onChanged }: MechanicAnswerFormProps) {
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

type AnswerForm = ReturnType<typeof useAnswerForm>;

export function MechanicAnswerForm(props: MechanicAnswerFormProps) {
  const { job } = props;
  const form = useAnswerForm(props);
  const { formBox, send, mine, sending, missing, showing, message, dialog, values, set } = form;
  return (
    <section className="section respond" aria-labelledby="respond-head">
      <h2 id="respond-head">The operator is choosing</h2>
      <p className="meta">
        Mechanics answer with when they can be there and their quote, and the operator picks one. If they
        choose you, you&apos;re paid your total, less card processing; the owner pays our service fee on top.
        Your name, home base and reviews go with your answer.
      </p>
      {showing ? (
        <SentAnswer form={form} />
      ) : (
        <form
          ref={formBox}
          className="respond-form"
          onSubmit={(event) => {
            event.preventDefault();
            void send();
          }}
        >
          <RestoredNote restored={form.restored} />
          <ArrivalFields form={form} job={job} />
          <QuoteFields form={form} job={job} />
          <Field label="Anything to ask or say? (optional)">
            <textarea
              maxLength={ANSWER_NOTE_MAX}
              placeholder="Have the starter generator brushes on the truck. Is the aircraft in a hangar?"
              value={values.note}
              onChange={set('note')}
            />
          </Field>
          <button
            type="submit"
            className="primary"
            {...readyControl(missing, 'answer-missing', sending, sending)}
          >
            {sending ? 'Sending…' : mine ? 'Update my answer' : 'Send my answer'}
          </button>
          <MissingNote id="answer-missing" text={missing} />
        </form>
      )}
      {/* There before any message, so that the message, which comes with the new form, is announced. */}
      <OutcomeLine text={message} id={form.action.outcomeId} className="meta respond-message" />
      {dialog}
    </section>
  );
}

/** The answer as sent, with Change and Take it back. */
function SentAnswer({ form }: { form: AnswerForm }) {
  const { answerBox, mine, sending, change, takeBack } = form;
  if (!mine) return null;
  return (
    <div ref={answerBox} tabIndex={-1} className="panel your-answer" aria-label="Your answer" role="group">
      <h3 className="eyebrow">Your answer</h3>
      <p>{`Can be there ${canBeThereText(mine.etaMinutes, mine.arrivalAt)}`}</p>
      {mine.quoteCents !== null && mine.quoteCents !== undefined && (
        <p>
          {`For ${formatMoney(mine.quoteCents)}`}
          {mine.breakdown ? ` · ${quoteBreakdownText(mine.breakdown)}` : ''}
        </p>
      )}
      {mine.note && <p className="meta">{mine.note}</p>}
      {mine.at && <p className="meta">{`Sent ${timeAgo(mine.at)}`}</p>}
      <div className="actions">
        <button type="button" {...actionControl(sending)} onClick={change}>
          Change
        </button>
        <button
          type="button"
          className="link-button"
          {...actionControl(sending)}
          onClick={() => void takeBack()}
        >
          Take it back
        </button>
      </div>
    </div>
  );
}

/** When the mechanic can be there: a day and time for planned work, else a choice of minutes. */
function ArrivalFields({ form, job }: { form: AnswerForm; job: Job }) {
  const { planned, values, setValues, firstShown, set, arrival } = form;
  return (
    <>
      {planned && (
        <NotedField
          label="The day and time you would arrive"
          note={
            job.wantedLine
              ? `The owner wants it done ${job.wantedLine.replace(/^Wanted /, '')}.`
              : 'The owner gave no day: any day works.'
          }
        >
          <input
            type="datetime-local"
            value={values.arrival}
            min={localDateTimeValue(firstShown)}
            onChange={set('arrival')}
          />
        </NotedField>
      )}
      <div hidden={planned}>
        <p className="field-label" id="respond-eta">
          How soon can you be at the aircraft?
        </p>
        <div
          className="chips"
          role="radiogroup"
          aria-label="Can be there in"
          aria-describedby="respond-eta"
          onKeyDown={arrival.onKeyDown}
        >
          {ANSWER_ETA_CHOICES_MIN.map((minutes) => (
            <button
              key={minutes}
              type="button"
              role="radio"
              aria-checked={values.minutes === minutes}
              tabIndex={arrival.tabIndexOf(minutes)}
              className={values.minutes === minutes ? 'chip on' : 'chip'}
              onClick={() => setValues((v) => ({ ...v, minutes }))}
            >
              {minutesChipLabel(minutes)}
            </button>
          ))}
        </div>
      </div>
    </>
  );
}

/** The quote's amounts and its total against the owner's budget. */
function QuoteFields({ form, job }: { form: AnswerForm; job: Job }) {
  const { values, set, errors, parts, total } = form;
  return (
    <>
      <h3 className="field-label">Your quote</h3>
      <AmountGrid
        fields={[
          {
            label: 'Rate per hour ($)',
            placeholder: '125',
            value: values.rate,
            onChange: set('rate'),
            error: errors.rate,
          },
          {
            label: 'Hours you expect',
            placeholder: '2.5',
            value: values.hours,
            onChange: set('hours'),
            error: errors.hours,
          },
          {
            label: 'Call-out / travel ($)',
            placeholder: '150',
            value: values.callOut,
            onChange: set('callOut'),
            error: errors.callOut,
          },
          {
            label: 'Parts estimate ($)',
            placeholder: '0',
            value: values.parts,
            onChange: set('parts'),
            error: errors.parts,
          },
        ]}
        nonReturnable={{
          before: 'choosing you',
          shown: parts.asksNonReturnable,
          value: values.nonReturnable,
          onChange: set('nonReturnable'),
          error: errors.nonReturnable,
        }}
      />
      <div className="quote-total">
        <span>Your total, if they choose you</span>
        <span className="quote-total-amount">{total === null ? '-' : formatMoney(total)}</span>
      </div>
      <p className="meta">{budgetLine(job.budgetCents, total)}</p>
    </>
  );
}
