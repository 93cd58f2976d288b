// The desk's job page without its layout: the job loaded and polled while it is live, the ETA
// field following the answers, and the desk's eight steps into the job, one at a time, each
// reloading the job and leaving its notice.
import { useCallback, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { errorText, type ErrorWords } from '../../core/api/apiError';
import { LIVE_POLL_MS, useVisibleInterval } from '../../core/api/polling';
import { useConfirm } from '../../ui/Dialog';
import { useLoad } from '../../ui/useLoad';
import type { DeskAnswer, DeskJob, MatchCandidate } from '../../core/api/records/desk';
import { useDeskAction } from '../useDeskAction';
import { defaultNotes, statusNotice, toLocalInputValue, type StatusCorrection } from './deskJobText';
import { restockingNotice } from './RestockingDecision';

export const JOB_LOAD_OFFLINE = 'No connection. The desk needs one.';
export const JOB_LOAD_FAILED = 'This job did not load.';

const LOAD_WORDS: ErrorWords = { offline: JOB_LOAD_OFFLINE, fallback: JOB_LOAD_FAILED, asSent: true };

const finished = (job: DeskJob | null) =>
  job !== null && (job.status === 'COMPLETE' || job.status === 'CANCELLED');

export function useDeskJob(api: ApiClient, id: string) {
  const loaded = useLoad(() => api.deskJob(id), [api, id]);
  const job = loaded.data;
  const loadError = loaded.status === 'failed' ? errorText(loaded.error, LOAD_WORDS) : null;
  const { reload } = loaded;
  const load = useCallback(() => void reload(), [reload]);
  const { busy, notice, run } = useDeskAction(load);
  const [holdReason, setHoldReason] = useState('');
  const [eta, setEta] = useState('');
  const [notes, setNotes] = useState(defaultNotes);
  const confirm = useConfirm();

  // Each answer's ETA fills the field, unless the user has changed what the last answer gave.
  const givenEta = job ? toLocalInputValue(job.etaAt) : null;
  /** The ETA field's value that the last answer gave; null before the first answer. */
  const [lastGivenEta, setLastGivenEta] = useState<string | null>(null);
  if (givenEta !== null && givenEta !== lastGivenEta) {
    setLastGivenEta(givenEta);
    setEta((field) => (lastGivenEta === null || field === lastGivenEta ? givenEta : field));
  }

  useVisibleInterval(() => void reload(), job !== null && !finished(job), LIVE_POLL_MS);

  const choose = (answer: DeskAnswer) =>
    void run(
      `choose:${answer.mechanicId}`,
      () => api.chooseMechanic(id, answer.mechanicId, answer.quoteCents ?? null),
      (text) => text,
    );
  const match = (candidate: MatchCandidate) =>
    void run(
      `match:${candidate.id}`,
      () => api.matchJob(id, candidate.id),
      (answer) => `Matched ${answer.mechanicName}. They and the operator have been told.`,
    );
  const hold = (freeze: boolean) =>
    void run(
      'hold',
      () => api.holdJob(id, freeze, freeze ? holdReason : ''),
      () => {
        // The reason is emptied only once the service has accepted the hold.
        if (freeze) setHoldReason('');
        return freeze
          ? 'This job is frozen pending review.'
          : 'The hold is released; the job can move again.';
      },
    );
  const noShow = async (name: string | null) => {
    const yes = await confirm.ask({
      title: `Record that ${name ?? 'the mechanic'} didn't show?`,
      text: 'It keeps them from Elite for 90 days.',
      confirm: 'Record the no-show',
      cancel: 'Not now',
    });
    if (!yes) return;
    void run(
      'noshow',
      () => api.recordNoShow(id),
      (answer) => answer.message,
    );
  };
  const decide = (allowedCents: number) =>
    void run(
      'restocking',
      () => api.decideRestocking(id, allowedCents),
      (answer) =>
        restockingNotice(
          answer.message,
          (job?.partsReturn?.restockingToDecideCents ?? allowedCents) - allowedCents,
        ),
    );
  const reconcile = () =>
    void run(
      'reconcile',
      () => api.reconcileJob(id),
      (answer) => ({
        text: answer.message || 'Asked Stripe.',
        tone: answer.status === 'not_paid' ? 'bad' : 'good',
      }),
    );
  const setStatus = async (row: StatusCorrection) => {
    if (!job) return;
    if (row.status === 'CANCELLED') {
      const yes = await confirm.ask({
        title: `Cancel ${job.tail}?`,
        text: job.payment.status === 'PAID' ? 'The operator will be refunded.' : undefined,
        confirm: `Cancel ${job.tail}`,
        cancel: 'Keep the job',
        danger: true,
      });
      if (!yes) return;
    }
    void run(
      `status:${row.status}`,
      () => api.setJobStatus(id, row.status, notes[row.status] ?? ''),
      statusNotice,
    );
  };
  const saveEta = () =>
    void run(
      'eta',
      () => api.setEta(id, new Date(eta).toISOString()),
      () => 'ETA set. The operator can see it.',
    );

  return {
    job,
    loadError,
    busy,
    notice,
    dialog: confirm.dialog,
    holdReason,
    setHoldReason,
    eta,
    setEta,
    notes,
    setNotes,
    choose,
    match,
    hold,
    noShow,
    decide,
    reconcile,
    setStatus,
    saveEta,
  };
}

export type DeskJobState = ReturnType<typeof useDeskJob>;
