// The parts money within a job's agreed price, read from its deal as kept. Below the deal's and
// the money's modules, so that the closed-out jobs can read it too.
import type { JobRecord } from './seed';
import type { Store } from './model';

/** Parts money within the job's price: the chosen quote's parts and the parts of approved asks. */
export function partsWithinPrice(store: Store, job: JobRecord): number {
  const deal = store.jobDeals.get(job.id);
  if (!deal) return 0;
  const asked = deal.priceChanges.filter((change) => change.status === 'APPROVED');
  return (deal.agreedQuote?.partsCents ?? 0) + asked.reduce((sum, change) => sum + change.extraPartsCents, 0);
}
