// The facts of a job as a definition list, in a fixed order, each row under its own condition.
import type { ReactNode } from 'react';
import { formatMoney } from '../../ui/format/money';
import { formatDateTime, timeAgo } from '../../ui/format/time';
import { urgencyLabel } from '../../ui/jobs/labels';
import type { Job, ViewerRole } from '../../core/api/records/job';
import { plural } from './jobText';

interface Fact {
  label: string;
  value: ReactNode;
  note?: ReactNode;
}

function cancelledFact(job: Job): Fact {
  if (job.cancellationFee) {
    const how = job.cancellationFee.settled ? ', kept from your refund' : ', billed separately';
    return { label: 'To pay', value: formatMoney(job.cancellationFee.cents), note: `Cancellation fee${how}` };
  }
  return {
    label: 'To pay',
    value: job.paymentStatus === 'REFUNDED' ? 'Nothing. Your payment was refunded.' : 'Nothing',
  };
}

function priceFact(job: Job, budget: number, mechanic: boolean): Fact {
  const charge = job.chargeCents;
  const discount = job.discountCents ?? 0;
  if (!mechanic && typeof charge === 'number' && charge !== budget) {
    const notes: string[] = [];
    if (charge + discount > budget) notes.push('Our service fee included');
    if (discount > 0) notes.push(`Welcome back: ${formatMoney(discount)} off this job`);
    return {
      label: 'You pay',
      value: formatMoney(charge),
      note: notes.length ? notes.map((n) => <span key={n}>{n}</span>) : undefined,
    };
  }
  return { label: job.isAssigned ? 'Price' : 'Budget', value: formatMoney(budget) };
}

/** The mechanic's share under "You keep". */
export function keepNote(job: Job): string {
  const fee = job.feePct ?? 0;
  if (job.deductionLabel) {
    return `After ${job.deductionLabel} on the whole job. No platform fee: the owner pays ours.`;
  }
  const feeText = job.feeLevelName ? `${job.feeLevelName}: ${fee}% fee` : `After the ${fee}% fee`;
  const parts =
    (job.partsCents ?? 0) > 0
      ? `; ${formatMoney(job.partsCents ?? 0)} parts paid to you in full`
      : '; none on parts';
  return `${feeText} on labour and call-out${parts}`;
}

function paymentFact(job: Job): Fact {
  const value =
    job.paymentStatus === 'PAID' ? 'Paid' : job.paymentStatus === 'REFUNDED' ? 'Refunded' : 'Not paid yet';
  let note: string | undefined;
  if (job.inCollections) note = 'In collections. Pay now to post new jobs.';
  else if (job.payDueAt) note = `Due by ${formatDateTime(job.payDueAt)}; then the card on hold is charged.`;
  return { label: 'Payment', value, note };
}

export function jobFacts(job: Job, role: ViewerRole | null | undefined, now: number): Fact[] {
  const mechanic = role === 'MECHANIC';
  const cancelled = job.status === 'CANCELLED';
  const facts: Fact[] = [
    { label: 'Aircraft', value: job.aircraft },
    { label: 'Airport', value: job.airport, note: job.airportName || undefined },
  ];
  if (job.locationAddress) facts.push({ label: 'Where', value: job.locationAddress });
  facts.push({
    label: 'Urgency',
    value: <span className={`urgency-text ${job.urgency.toLowerCase()}`}>{urgencyLabel(job.urgency)}</span>,
  });
  facts.push({ label: 'Needs', value: `${job.certs}${job.requiresIA ? ' · Inspection Authorization' : ''}` });
  if (job.workTypeLabel) facts.push({ label: 'Kind of work', value: job.workTypeLabel });
  if (job.wantedLine) facts.push({ label: 'Wanted', value: job.wantedLine.replace(/^Wanted /, '') });
  if (cancelled && !mechanic) facts.push(cancelledFact(job));
  if (job.budgetCents !== null && job.budgetCents !== undefined && !cancelled) {
    facts.push(priceFact(job, job.budgetCents, mechanic));
  }
  if (mechanic && job.operatorRating) {
    const { avg, count } = job.operatorRating;
    facts.push({ label: 'Operator', value: `${avg.toFixed(1)} ★ from ${plural(count, 'mechanic')}` });
  }
  if (
    mechanic &&
    !cancelled &&
    job.budgetCents != null &&
    typeof job.youKeepCents === 'number' &&
    typeof job.feePct === 'number'
  ) {
    facts.push({ label: 'You keep', value: formatMoney(job.youKeepCents), note: keepNote(job) });
  }
  if (job.status === 'SUBMITTED' && job.etaAt)
    facts.push({ label: 'Mechanic ETA', value: formatDateTime(job.etaAt) });
  if (role === 'OPERATOR' && job.paymentStatus && job.budgetCents != null && job.isAssigned && !cancelled) {
    facts.push(paymentFact(job));
  }
  facts.push({ label: 'Posted', value: timeAgo(job.postedAt, now) });
  return facts;
}

export function JobFacts({ job, role, now }: { job: Job; role: ViewerRole | null | undefined; now: number }) {
  return (
    <dl className="facts grouped">
      {jobFacts(job, role, now).map((fact) => (
        <div key={fact.label} className="fact">
          <dt>{fact.label}</dt>
          <dd>
            {fact.value}
            {fact.note && <span className="fact-note">{fact.note}</span>}
          </dd>
        </div>
      ))}
    </dl>
  );
}
