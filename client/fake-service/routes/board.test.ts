// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { finishedLine } from '../../src/ui/jobs/cardText';
import { MECHANIC, OPERATOR } from '../testing/testCalls';
import { clientFor } from '../testing/testClients';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const service = serviceForTests({ now: () => NOW });

describe("the user's own jobs", () => {
  it('give a finished row its day and its money, as the card shows it', async () => {
    const mia = clientFor(service, MECHANIC);
    const omar = clientFor(service, OPERATOR);
    // N240PT at its agreed $520, closed out and paid with Omar's saved card; N3141M cancelled at the $50 fee.
    await mia.closeOut('job-parts-kapa', {
      workPerformed: 'Rewired the landing and nav lights.',
      workCompletedAt: '2026-12-16',
      confirmLogbookEntries: true,
      adCompliance: [],
    });
    await omar.cancelJob('job-matched', 5_000);
    const rows = (await omar.refreshMine()).data;
    const row = (id: string) => rows.find((r) => r.id === id)!;
    expect(row('job-parts-kapa')).toMatchObject({ finishedAt: NOW.toISOString(), paymentStatus: 'PAID' });
    expect(finishedLine(row('job-parts-kapa'))).toBe('Finished Dec 16 · $520 paid');
    expect(finishedLine(row('job-matched'))).toBe('Cancelled Dec 16');
    // Not finished: no finished line.
    expect(row('job-asked-more').finishedAt ?? null).toBeNull();
  });
});
