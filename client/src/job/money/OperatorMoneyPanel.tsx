// The operator's side of the money on a job: answering a price change, how the card will pay,
// paying once the work is signed off, rating the mechanic and cancelling at the quoted terms.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { useLoad } from '../../ui/useLoad';
import type { Job } from '../../core/api/records/job';
import { CARD_PAGE_REFUSED_TEXT } from '../page/JobBlocks';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { errorText } from '../../core/api/apiError';
import { StarRating } from '../page/StarRating';
import { brandText, defaultCard } from './savedCards';
import type { Card } from '../../core/api/records/money';
import type { CancelAnswer, CancellationTerms } from '../../core/api/records/job';
import { openServiceAddress } from '../page/serviceLinks';
import { actionControl, readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { Dialog } from '../../ui/Dialog';
import './jobMoney.css';

export const PAY_PAGE_TEXT = 'Opened the secure card payment. This page updates when you come back.';
export const REVIEW_THANKS = "Thanks. Your rating is on the mechanic's profile.";

type MoneyApi = Pick<
  ApiClient,
  'answerPriceChange' | 'cards' | 'startPayment' | 'leaveReview' | 'cancellationTerms' | 'cancelJob'
>;

export interface OperatorMoneyPanelProps {
  job: Job;
  api: MoneyApi;
  busy: string | null;
  act: JobAct;
}

/** What the panel may offer on this job. */
export function moneyConditions(job: Job) {
  const pending = job.priceChanges?.find((change) => change.status === 'PENDING') ?? null;
  const cardPaysLater =
    job.paymentStatus === 'UNPAID' &&
    job.budgetCents !== null &&
    job.budgetCents !== undefined &&
    !!job.mechanic &&
    job.status !== 'CANCELLED';
  return {
    pending,
    cardPaysLater,
    payNow: cardPaysLater && job.status === 'COMPLETE' && pending === null,
    mayCancel: job.status !== 'COMPLETE' && job.status !== 'CANCELLED',
    mayReview: job.status === 'COMPLETE' && !!job.mechanic && job.reviewed !== true,
  };
}

/** The line under a price change: who looks, and whether the job is paid already. */
export function priceChangeWarning(admin: boolean, paid: boolean): string {
  if (admin) {
    return paid
      ? 'Check with the caller first. The job is paid, so approving charges their card for this now.'
      : 'Check with the caller first. Approving raises what their card is charged.';
  }
  return paid
    ? 'The job is already paid, so approving charges your card for this now.'
    : 'Approving raises what your card is charged. Paying waits until you answer.';
}

/** The notice after a cancellation went through. */
export function cancelledText(feeCents: number, refunded: boolean): string {
  const fee = feeCents > 0 ? formatMoney(feeCents) : null;
  if (refunded) return `Cancelled. Your payment is being refunded${fee ? `, less the ${fee} fee` : ''}.`;
  return `Cancelled.${fee ? ` A ${fee} cancellation fee applies.` : ''}`;
}

/** The saved default card, looked up whenever the card comes to pay later; null when unknown. */
function useDefaultCard(api: MoneyApi, wanted: boolean): Card | null {
  const { data } = useLoad(async () => defaultCard(await api.cards()), [api], { enabled: wanted });
  return data;
}

export function OperatorMoneyPanel({ job, api, busy, act }: OperatorMoneyPanelProps) {
  const { pending, cardPaysLater, payNow, mayCancel, mayReview } = moneyConditions(job);
  const card = useDefaultCard(api, cardPaysLater);
  // The answer to a price change shows where its buttons were, until the price it speaks of is
  // settled: the job complete and paid, or cancelled.
  const [answered, setAnswered] = useState<{ text: string; bad: boolean } | null>(null);
  const settled = job.status === 'CANCELLED' || (job.status === 'COMPLETE' && job.paymentStatus === 'PAID');
  const answerShown = settled ? null : answered;
  if (!pending && !cardPaysLater && !payNow && !mayCancel && !mayReview && !answerShown) return null;
  const payCents = job.chargeCents ?? job.budgetCents ?? 0;

  const pay = () =>
    act(
      'pay',
      async () => {
        const { checkoutUrl } = await api.startPayment(job.id);
        return (await openServiceAddress(checkoutUrl)) ? PAY_PAGE_TEXT : CARD_PAGE_REFUSED_TEXT;
      },
      OFFLINE_NOTHING_CHANGED,
    );

  return (
    <section className="panel money" aria-labelledby="money-title">
      <h2 id="money-title" className="eyebrow">
        Your job
      </h2>
      {pending && (
        <PriceChangeAnswer
          job={job}
          change={pending}
          api={api}
          busy={busy}
          act={act}
          admin={job.viewerRole === 'ADMIN'}
          onAnswered={setAnswered}
        />
      )}
      {answerShown && (
        <p
          className={answerShown.bad ? 'notice bad price-change-result' : 'notice price-change-result'}
          role="status"
        >
          {answerShown.text}
        </p>
      )}
      {cardPaysLater && job.status !== 'COMPLETE' && (
        <p className="pay-line">
          {card
            ? `${brandText(card.brand)} ${card.last4} pays automatically when the mechanic signs the work off. Nothing to do until then.`
            : 'You pay by card once the mechanic signs the work off. Nothing to pay until then.'}
        </p>
      )}
      {payNow && (
        <button
          type="button"
          className="primary"
          {...actionControl(busy !== null)}
          onClick={() => void pay()}
        >
          {busy === 'pay' ? 'Opening…' : `Pay ${formatMoney(payCents)} by card`}
        </button>
      )}
      {mayReview && job.mechanic && (
        <ReviewForm jobId={job.id} name={job.mechanic.fullName} api={api} busy={busy} act={act} />
      )}
      {mayCancel && <Cancellation jobId={job.id} api={api} busy={busy} act={act} />}
    </section>
  );
}

interface PartProps {
  api: MoneyApi;
  busy: string | null;
  act: JobAct;
}

function PriceChangeAnswer({
  job,
  change,
  api,
  busy,
  act,
  admin,
  onAnswered,
}: PartProps & {
  job: Job;
  change: NonNullable<Job['priceChanges']>[number];
  admin: boolean;
  onAnswered: (result: { text: string; bad: boolean }) => void;
}) {
  const amount = formatMoney(change.amountCents);
  // The outcome goes beside the buttons, not to the page's notice far above them.
  const answer = (approve: boolean) =>
    act(
      approve ? 'approve' : 'decline',
      async () => {
        try {
          await api.answerPriceChange(job.id, change.id, approve);
        } catch (error) {
          onAnswered({ text: errorText(error, { offline: OFFLINE_NOTHING_CHANGED }), bad: true });
          return;
        }
        onAnswered({
          text: approve
            ? `Approved. The price is now ${formatMoney((job.budgetCents ?? 0) + change.amountCents)}.`
            : 'Declined. The price stays as agreed.',
          bad: false,
        });
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <div className="price-change">
      <p className="label">Your mechanic asked for more</p>
      <p className="answer-price">{`+${amount}`}</p>
      <p>{change.description}</p>
      <p className="quoted">{`“${change.reason}”`}</p>
      <p className="meta">{priceChangeWarning(admin, job.paymentStatus === 'PAID')}</p>
      <div className="actions">
        <button
          type="button"
          className="primary"
          {...actionControl(busy !== null)}
          onClick={() => void answer(true)}
        >
          {busy === 'approve' ? 'Approving…' : `Approve ${amount} more`}
        </button>
        <button
          type="button"
          className="secondary"
          {...actionControl(busy !== null)}
          onClick={() => void answer(false)}
        >
          Decline
        </button>
      </div>
    </div>
  );
}

export const REVIEW_NO_STARS = 'Choose the stars to leave a rating.';

function ReviewForm({ jobId, name, api, busy, act }: PartProps & { jobId: string; name: string }) {
  const [stars, setStars] = useState(0);
  const [comment, setComment] = useState('');
  const send = () =>
    act(
      'review',
      async () => {
        await api.leaveReview(jobId, stars, comment);
        return REVIEW_THANKS;
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <form
      className="review-form"
      aria-labelledby="review-title"
      onSubmit={(event) => {
        event.preventDefault();
        if (stars > 0) void send();
      }}
    >
      <p id="review-title" className="label">{`Rate ${name}`}</p>
      <StarRating value={stars} onChange={setStars} />
      <textarea
        aria-label="What should the next operator know?"
        placeholder="What should the next operator know? (optional)"
        value={comment}
        onChange={(event) => setComment(event.target.value)}
      />
      <p className="fine-print">
        Shown on their profile, without your name. Ratings decide which mechanics are Top Rated.
      </p>
      <button
        type="submit"
        className="primary"
        {...readyControl(stars === 0 ? REVIEW_NO_STARS : null, 'review-missing', busy !== null)}
      >
        {busy === 'review' ? 'Saving…' : 'Leave rating'}
      </button>
      <MissingNote id="review-missing" text={stars === 0 ? REVIEW_NO_STARS : null} />
    </form>
  );
}

function Cancellation({ jobId, api, busy, act }: PartProps & { jobId: string }) {
  const [terms, setTerms] = useState<CancellationTerms | null>(null);
  const loadTerms = () =>
    act(
      'terms',
      async () => {
        setTerms(await api.cancellationTerms(jobId));
      },
      OFFLINE_NOTHING_CHANGED,
    );
  const cancel = (shown: CancellationTerms) =>
    act(
      'cancel',
      async () => {
        let answer: CancelAnswer;
        try {
          answer = await api.cancelJob(jobId, shown.feeCents);
        } catch (error) {
          // The fee may have changed: put the current terms in view before the next attempt.
          await api.cancellationTerms(jobId).then(
            (fresh) => setTerms(fresh),
            () => undefined,
          );
          throw error;
        }
        setTerms(null);
        return cancelledText(shown.feeCents, answer.refunded);
      },
      OFFLINE_NOTHING_CHANGED,
    );

  // The terms open as a question over the button, which takes the focus back when it closes.
  const keep = () => {
    if (busy !== 'cancel') setTerms(null);
  };
  return (
    <div className="actions">
      <button
        type="button"
        className="danger"
        {...actionControl(busy !== null, busy === 'terms')}
        onClick={() => void loadTerms()}
      >
        Cancel this job…
      </button>
      {terms && (
        <Dialog
          label="Cancel this job"
          describedBy="cancel-terms-text"
          className="cancel-terms"
          onClose={keep}
          initialFocus={(box) => box.querySelector<HTMLElement>('.keep-job')}
        >
          <p id="cancel-terms-text" className="dialog-text">
            {terms.explanation}
          </p>
          <div className="actions dialog-actions">
            {terms.allowed && (
              <button
                type="button"
                className="danger"
                {...actionControl(busy !== null, busy === 'cancel')}
                onClick={() => void cancel(terms)}
              >
                {busy === 'cancel' ? 'Cancelling…' : 'Yes, cancel it'}
              </button>
            )}
            <button
              type="button"
              className="secondary keep-job"
              {...actionControl(busy === 'cancel')}
              onClick={keep}
            >
              Keep the job
            </button>
          </div>
        </Dialog>
      )}
    </div>
  );
}
