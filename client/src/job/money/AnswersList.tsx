// The operator's list of the mechanics who answered a job they choose for, soonest first, and the
// choice of one of them, which holds the total on the operator's card and assigns the job.
import { actionControl } from '../../ui/actionControl';
import { Avatar } from '../../ui/Avatar';
import type { Ask } from '../../ui/Dialog';
import { Icon } from '../../ui/Icon';
import { formatMoney } from '../../ui/format/money';
import { timeOfDayText, timeUntil } from '../../ui/format/time';
import { quoteBreakdownText } from '../../ui/jobs/quote';
import type { JobResponse } from '../../core/api/records/job';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';

export const NO_ANSWERS_HELD_TEXT = 'Nobody can answer until you confirm your email.';
export const NO_ANSWERS_TEXT =
  'No answers yet. Verified mechanics near the aircraft have been told; this updates on its own.';

export interface AnswersListProps {
  answers: readonly JobResponse[];
  held: boolean;
  busy: string | null;
  onChoose: (answer: JobResponse) => void;
}

const hasQuote = (answer: JobResponse): answer is JobResponse & { quoteCents: number } =>
  typeof answer.quoteCents === 'number';

/** What the operator pays for the answer: its total, or its quote when there is no total. */
const priceOf = (answer: JobResponse & { quoteCents: number }): number =>
  answer.totalCents ?? answer.quoteCents;

function whereLine(answer: JobResponse): string {
  const parts: string[] = [];
  if (answer.homeBase) parts.push(answer.homeBase);
  if (typeof answer.miles === 'number')
    parts.push(answer.miles < 1 ? 'on the field' : `${answer.miles} mi away`);
  if (answer.isIA) parts.push('IA');
  return parts.join(' · ');
}

function Reviews({ answer }: { answer: JobResponse }) {
  const count = answer.reviewCount ?? 0;
  const reviewed = count > 0 && typeof answer.avgRating === 'number';
  return (
    <p className="meta answer-reviews">
      <Icon name="star" size={14} filled={reviewed} className={reviewed ? 'brass' : undefined} />
      <span>
        {reviewed
          ? `${answer.avgRating!.toFixed(1)} · ${count} review${count === 1 ? '' : 's'}`
          : 'No reviews yet'}
        {answer.topRated && (
          <>
            {' · '}
            <b className="top-rated">Top Rated</b>
          </>
        )}
      </span>
    </p>
  );
}

function Price({ answer }: { answer: JobResponse & { quoteCents: number } }) {
  const total = answer.totalCents;
  const withFee = typeof total === 'number' && total !== answer.quoteCents;
  const breakdown = answer.breakdown ? quoteBreakdownText(answer.breakdown) : null;
  const nonReturnable = answer.partsNonReturnableCents ?? 0;
  return (
    <div className="answer-price">
      <span className="answer-price-amount">{formatMoney(priceOf(answer))}</span>
      {!withFee && breakdown && <span className="answer-price-note">{` ${breakdown}`}</span>}
      {withFee && (
        <p className="answer-price-note">
          {`Our service fee included. Mechanic's quote ${formatMoney(answer.quoteCents)}`}
          {breakdown ? `: ${breakdown}` : ''}
        </p>
      )}
      {nonReturnable > 0 && (
        <p className="answer-price-note">{`${formatMoney(nonReturnable)} of the parts can't be returned if you cancel.`}</p>
      )}
    </div>
  );
}

export function AnswersList({ answers, held, busy, onChoose }: AnswersListProps) {
  return (
    <section className="section answers" aria-labelledby="answers-head">
      <h2 id="answers-head">
        Mechanics who answered <span className="count">{answers.length}</span>
      </h2>
      {answers.length === 0 ? (
        <p className="meta">{held ? NO_ANSWERS_HELD_TEXT : NO_ANSWERS_TEXT}</p>
      ) : (
        <ul className="jobs">
          {answers.map((answer, index) => {
            const name = answer.name ?? '';
            const first = name.trim().split(/\s+/)[0] ?? '';
            const label = hasQuote(answer)
              ? `Choose ${first} for ${formatMoney(priceOf(answer))}`
              : `Choose ${first}`;
            return (
              <li
                key={answer.mechanicId ?? index}
                className={index === 0 ? 'job answer soonest' : 'job answer'}
              >
                <div className="answer-head">
                  <div className="answer-who">
                    <Avatar name={name} size={40} />
                    <div>
                      <p className="answer-name">{name}</p>
                      {whereLine(answer) && <p className="meta">{whereLine(answer)}</p>}
                      <Reviews answer={answer} />
                    </div>
                  </div>
                  {answer.arrivesBy && (
                    <div className="answer-eta">
                      <span className="answer-eta-time">{timeOfDayText(answer.arrivesBy)}</span>
                      <span className="meta">{timeUntil(answer.arrivesBy)}</span>
                    </div>
                  )}
                </div>
                {hasQuote(answer) && <Price answer={answer} />}
                {answer.note && <p className="answer-note">{`“${answer.note}”`}</p>}
                <button
                  type="button"
                  className="primary"
                  {...actionControl(busy !== null, busy === 'choose')}
                  onClick={() => onChoose(answer)}
                >
                  {busy === 'choose' ? 'Assigning…' : label}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}

/** The job page's choice of a mechanic: confirmed, then sent through the page's runner. */
export async function chooseMechanic(
  api: { chooseMechanic(jobId: string, mechanicId: string, quoteCents: number | null): Promise<string> },
  jobId: string,
  act: JobAct,
  answer: JobResponse,
  ask: Ask,
): Promise<void> {
  const price = hasQuote(answer) ? ` for ${formatMoney(priceOf(answer))} in all` : '';
  const title = `Choose ${answer.name ?? ''}${price}? It is held on your card and they are told to go.`;
  if (!(await ask({ title, confirm: 'Choose' }))) return;
  void act(
    'choose',
    // The quote as the mechanic gave it: none is sent as none, never as a price of nothing.
    () => api.chooseMechanic(jobId, answer.mechanicId ?? '', answer.quoteCents ?? null),
    OFFLINE_NOTHING_CHANGED,
  );
}
