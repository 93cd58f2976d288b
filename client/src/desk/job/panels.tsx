// The desk job page's panels: facts, money and evidence, the hold, the timeline, the answers, the
// matching and the status rows. The page owns the state; these draw it and call back.
import { actionControl, readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { useState, type ReactNode } from 'react';
import { formatMoney } from '../../ui/format/money';
import { clockText, formatDateTime } from '../../ui/format/time';
import { formatUsPhone, rowActionName } from '../../ui/format/text';
import { Icon } from '../../ui/Icon';
import { StatusPill } from '../../ui/jobs/Pills';
import { quoteBreakdownText } from '../../ui/jobs/quote';
import type { DeskAnswer, DeskJob, MatchCandidate } from '../../core/api/records/desk';
import {
  answerAmount,
  CANCEL_CORRECTION,
  distanceText,
  paidWarning,
  cancelOffered,
  STATUS_CORRECTIONS,
  type StatusCorrection,
} from './deskJobText';

export function DeskField({ label, wide, children }: { label: string; wide?: boolean; children: ReactNode }) {
  return (
    <div className={wide ? 'wide' : undefined}>
      <dt className="field-label">{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}

const PhoneLink = ({ phone }: { phone: string }) => <a href={`tel:${phone}`}>{formatUsPhone(phone)}</a>;

export function Facts({ job }: { job: DeskJob }) {
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Facts</h2>
      <dl className="desk-dl">
        <DeskField label="Aircraft">{job.aircraft}</DeskField>
        <DeskField label="Certifications needed">{job.certificationsNeeded}</DeskField>
        <DeskField label="Contact">
          {`${job.contact.name} · `}
          <PhoneLink phone={job.contact.phone} />
        </DeskField>
        <DeskField label="Contact email">
          <a href={`mailto:${job.contact.email}`}>{job.contact.email}</a>
        </DeskField>
        <DeskField label="Operator">{job.operatorName ?? '-'}</DeskField>
        <DeskField label="Submitted">{formatDateTime(job.postedAt)}</DeskField>
        <DeskField label="Issue" wide>
          <span className="pre">{job.issue}</span>
        </DeskField>
        {job.mechanic && (
          <DeskField label="Assigned mechanic">
            {`${job.mechanic.fullName} · `}
            <PhoneLink phone={job.mechanic.phone} />
          </DeskField>
        )}
      </dl>
    </section>
  );
}

export function Timeline({ job }: { job: DeskJob }) {
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Status timeline</h2>
      <ol className="desk-timeline">
        {job.timeline.map((entry) => (
          <li key={entry.id}>
            <span className="dot" aria-hidden="true" />
            <StatusPill status={entry.status} /> <span className="meta">{formatDateTime(entry.at)}</span>
            {entry.note && <span className="block">{entry.note}</span>}
          </li>
        ))}
      </ol>
    </section>
  );
}

export interface ActionState {
  busy: string | null;
}

interface HoldProps extends ActionState {
  job: DeskJob;
  reason: string;
  onReason: (text: string) => void;
  onHold: (freeze: boolean) => void;
}

/** Beside "Freeze this job" while no reason is written. */
export const FREEZE_REASON_MISSING = 'Write why the job is being frozen to freeze it.';

export function HoldPanel({ job, busy, reason, onReason, onHold }: HoldProps) {
  const word = busy === 'hold' ? 'Saving…' : null;
  const noReason = reason.trim() === '' ? FREEZE_REASON_MISSING : null;
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Incident hold</h2>
      <p className="meta">
        Freezes the job: no acceptance, close-out, correction, message, ETA or payment, and it drops off the
        board. Reversible, and it does not rewrite anything already submitted.
      </p>
      {job.hold ? (
        <div className="desk-hold">
          <p>
            <span className="urgent-text">On hold</span>
            {` since ${formatDateTime(job.hold.at)}`}
            {job.hold.reason ? `: ${job.hold.reason}` : ''}
          </p>
          <button
            type="button"
            className="secondary small"
            {...actionControl(busy !== null, busy === 'hold')}
            onClick={() => onHold(false)}
          >
            {word ?? 'Release the hold'}
          </button>
        </div>
      ) : (
        <form
          className="desk-suspend"
          onSubmit={(event) => {
            event.preventDefault();
            if (busy === null && reason.trim() !== '') onHold(true);
          }}
        >
          <textarea
            maxLength={1000}
            placeholder="What happened, and what needs to be established before this moves again?"
            aria-label="Why this job is being frozen"
            value={reason}
            onChange={(event) => onReason(event.target.value)}
          />
          <button
            type="submit"
            className="danger"
            {...readyControl(noReason, 'freeze-missing', busy !== null, busy === 'hold')}
          >
            {word ?? 'Freeze this job'}
          </button>
          <MissingNote id="freeze-missing" text={noReason} />
        </form>
      )}
    </section>
  );
}

function AnswerRow({
  answer,
  busy,
  onChoose,
}: ActionState & { answer: DeskAnswer; onChoose: (answer: DeskAnswer) => void }) {
  const amount = answerAmount(answer);
  const differs =
    answer.totalCents != null && answer.quoteCents != null && answer.totalCents !== answer.quoteCents;
  const chooseWord =
    busy === `choose:${answer.mechanicId}`
      ? 'Assigning…'
      : amount != null
        ? `Choose for ${formatMoney(amount)}`
        : 'Choose';
  return (
    <li className="desk-list-row">
      <span className="grow">
        <b>{answer.name}</b>
        <span className="meta block">
          {`${answer.homeBase}${distanceText(answer.miles)} · there by ${clockText(answer.arrivesBy)}`}
        </span>
        {amount != null && (
          <span className="meta block">
            <b>{formatMoney(amount)}</b>
            {differs && answer.quoteCents != null
              ? ` in all, our service fee included · quote ${formatMoney(answer.quoteCents)}`
              : ''}
            {answer.breakdown ? ` · ${quoteBreakdownText(answer.breakdown)}` : ''}
          </span>
        )}
        {answer.note && <span className="meta block">{`“${answer.note}”`}</span>}
      </span>
      <button
        type="button"
        className="small"
        {...actionControl(busy !== null, busy === `choose:${answer.mechanicId}`)}
        aria-label={rowActionName(chooseWord, answer.name)}
        onClick={() => onChoose(answer)}
      >
        {chooseWord}
      </button>
    </li>
  );
}

export function AnswersPanel({
  job,
  busy,
  onChoose,
}: ActionState & { job: DeskJob; onChoose: (answer: DeskAnswer) => void }) {
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">
        Mechanics who answered <span className="count">{job.answers.length}</span>
      </h2>
      <p className="meta">{`Check with ${job.contact.name} first. The total chosen, our service fee included, is what their card is charged.`}</p>
      {job.answers.length === 0 ? (
        <p className="desk-empty">No answers yet. Verified mechanics near the aircraft have been told.</p>
      ) : (
        <ul className="desk-list">
          {job.answers.map((answer) => (
            <AnswerRow key={answer.mechanicId} answer={answer} busy={busy} onChoose={onChoose} />
          ))}
        </ul>
      )}
    </section>
  );
}

export function MatchPanel({
  job,
  busy,
  onMatch,
}: ActionState & { job: DeskJob; onMatch: (candidate: MatchCandidate) => void }) {
  const { match } = job;
  const matchWord = (candidate: MatchCandidate) =>
    busy === `match:${candidate.id}` ? 'Matching…' : candidate.assigned ? 'Re-match' : 'Match this mechanic';
  let body: ReactNode;
  if (match.closed) {
    body = (
      <p className="meta">{`This job is ${job.status === 'COMPLETE' ? 'complete' : 'cancelled'}, so it cannot be matched.`}</p>
    );
  } else if (match.candidates.length === 0) {
    body = (
      <p className="desk-empty">
        No verified mechanics yet. Verify mechanics from the roster on the desk first.
      </p>
    );
  } else {
    body = (
      <ul className="desk-list">
        {match.candidates.map((candidate) => (
          <li key={candidate.id} className="desk-list-row">
            <span className="grow">
              <b>{candidate.name}</b>
              <span className="meta block">{`${formatUsPhone(candidate.phone)} · ${candidate.homeBase} · ${candidate.ratings}`}</span>
            </span>
            {candidate.refusal ? (
              <span className="urgent-text small-text">{candidate.refusal}</span>
            ) : (
              <button
                type="button"
                className="small"
                {...actionControl(busy !== null, busy === `match:${candidate.id}`)}
                aria-label={rowActionName(matchWord(candidate), candidate.name)}
                onClick={() => onMatch(candidate)}
              >
                {matchWord(candidate)}
              </button>
            )}
          </li>
        ))}
      </ul>
    );
  }
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Match a verified mechanic</h2>
      {body}
      {!match.closed && match.total > match.candidates.length && (
        <p className="meta">{`Showing ${match.candidates.length} of ${match.total} verified mechanics, alphabetically.`}</p>
      )}
    </section>
  );
}

interface StatusRowProps extends ActionState {
  row: StatusCorrection;
  current: boolean;
  withNote: boolean;
  note: string;
  onNote: (text: string) => void;
  onSet: (row: StatusCorrection) => void;
}

function StatusRow({ row, current, withNote, note, onNote, onSet, busy }: StatusRowProps) {
  const cancel = row.status === 'CANCELLED';
  return (
    <form
      className="desk-status-row"
      onSubmit={(event) => {
        event.preventDefault();
        if (!current && busy === null) onSet(row);
      }}
    >
      {withNote && (
        <input
          maxLength={500}
          aria-label={`Note for ${row.label}`}
          value={note}
          disabled={current}
          onChange={(event) => onNote(event.target.value)}
        />
      )}
      <button
        type="submit"
        className={cancel ? 'danger small' : 'secondary small'}
        disabled={current}
        {...actionControl(busy !== null, busy === `status:${row.status}`)}
      >
        {current ? 'Current' : busy === `status:${row.status}` ? 'Saving…' : row.label}
      </button>
    </form>
  );
}

interface StatusRowsProps extends ActionState {
  job: DeskJob;
  notes: Record<string, string>;
  onNote: (status: string, text: string) => void;
  onSet: (row: StatusCorrection) => void;
}

export function StatusRows({ job, notes, onNote, onSet, busy }: StatusRowsProps) {
  const warning = paidWarning(job);
  const rowProps = (row: StatusCorrection, withNote: boolean) => ({
    row,
    withNote,
    busy,
    current: row.status === job.status,
    note: notes[row.status] ?? '',
    onNote: (text: string) => onNote(row.status, text),
    onSet,
  });
  return (
    <>
      {warning && (
        <p className="desk-warning">
          <Icon name="alert" />
          {warning}
        </p>
      )}
      {job.statusLocked ? (
        <p className="meta">
          This job was cancelled and the operator refunded, so its status cannot be changed. If the work is
          still needed, it has to be posted again as a new job.
        </p>
      ) : (
        <div className="desk-status">
          {cancelOffered(job) && <StatusRow {...rowProps(CANCEL_CORRECTION, false)} />}
          {job.mechanic && (
            <HandCorrections>
              {STATUS_CORRECTIONS.map((row) => (
                <StatusRow key={row.status} {...rowProps(row, true)} />
              ))}
            </HandCorrections>
          )}
        </div>
      )}
    </>
  );
}

function HandCorrections({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <details className="desk-correct" open={open} onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary>Correct the status by hand</summary>
      <p className="meta">
        Only for putting a wrong status right. Each correction adds a timeline entry the operator sees; edit
        the note first if you like.
      </p>
      {children}
    </details>
  );
}
