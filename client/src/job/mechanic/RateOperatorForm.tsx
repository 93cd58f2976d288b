// The mechanic's rating of the operator once the job is complete; only dispatch reads the words.
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { useState } from 'react';
import type { Job } from '../../core/api/records/job';
import type { JobAct } from '../page/jobAct';
import { OFFLINE_NOTHING_CHANGED } from '../page/jobText';
import { StarRating } from '../page/StarRating';

export const RATED_OPERATOR_TEXT =
  "Thanks. Other mechanics see the operator's average, never your name or comment.";

export interface RateOperatorFormProps {
  job: Job;
  api: { rateOperator(jobId: string, rating: number, comment: string): Promise<void> };
  busy: string | null;
  act: JobAct;
}

export function RateOperatorForm({ job, api, busy, act }: RateOperatorFormProps) {
  const [rating, setRating] = useState(0);
  const [comment, setComment] = useState('');
  const missing = rating === 0 ? 'Choose the stars to rate the operator.' : null;
  const send = () =>
    act(
      'rate-operator',
      async () => {
        await api.rateOperator(job.id, rating, comment);
        return RATED_OPERATOR_TEXT;
      },
      OFFLINE_NOTHING_CHANGED,
    );
  return (
    <form
      className="section rate-operator"
      aria-labelledby="rate-operator-head"
      onSubmit={(event) => {
        event.preventDefault();
        if (missing === null) void send();
      }}
    >
      <h2 id="rate-operator-head">How was this operator to work for?</h2>
      <StarRating value={rating} onChange={setRating} />
      <textarea
        aria-label="Comment for dispatch"
        placeholder="Anything dispatch should know? (optional, only dispatch reads it)"
        value={comment}
        onChange={(event) => setComment(event.target.value)}
      />
      <button
        type="submit"
        className="primary"
        {...readyControl(missing, 'rate-operator-missing', busy !== null, busy === 'rate-operator')}
      >
        {busy === 'rate-operator' ? 'Saving…' : 'Rate the operator'}
      </button>
      <MissingNote id="rate-operator-missing" text={missing} />
    </form>
  );
}
