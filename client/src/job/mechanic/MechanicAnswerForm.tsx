// A candidate's answer to a job whose operator chooses: when they can be there and their quote.
// It sends, changes and takes back the answer by itself, and shows its own message.
import { actionControl, readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { RestoredNote } from '../../ui/RestoredNote';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { formatMoney } from '../../ui/format/money';
import { timeAgo, timeOfDayText } from '../../ui/format/time';
import { quoteBreakdownText } from '../../ui/jobs/quote';
import type { Job } from '../../core/api/records/job';
import { AmountGrid, NotedField } from '../money/MoneyFields';
import { localDateTimeValue, minutesChipLabel } from '../money/quoteEntry';
import { Field } from '../../ui/Field';
import {
  ANSWER_ETA_CHOICES_MIN,
  ANSWER_NOTE_MAX,
  useAnswerForm,
  type AnswerForm,
  type MechanicAnswerFormProps,
} from './useAnswerForm';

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
