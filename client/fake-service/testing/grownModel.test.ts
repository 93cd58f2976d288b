import { describe, expect, it } from 'vitest';
import { mechanicDesk, mechanicsOf, openJobs, queueRow } from '../state/deskViews';
import { standingOf } from '../state/standing';
import { APPLICATION_FORM } from './applicationForm';
import { ADMIN, callService, OWNER, signInToService } from './testCalls';
import { grow, growthOf } from './grow';
import { serviceForTests } from './testService';

const NOW = new Date('2026-12-16T16:00:00Z');

const service = serviceForTests({ now: () => NOW });

interface RosterRow {
  id: string;
  fullName: string;
  duplicateCertificates: number;
  rating: { avg: number; count: number } | null;
}

async function overview(query: string) {
  const token = await signInToService(service, ADMIN);
  const answer = await callService(service, 'GET', `/api/v1/admin/overview${query}`, { token });
  expect(answer.status).toBe(200);
  return answer.body.data;
}

/** Every row of the roster's tab, page after page. */
async function wholeRoster(tab: string): Promise<RosterRow[]> {
  const rows: RosterRow[] = [];
  let cursor: string | null = '0';
  while (cursor !== null) {
    const roster: { rows: RosterRow[]; next: string | null } = (await overview(`?tab=${tab}&r=${cursor}`))
      .roster;
    rows.push(...roster.rows);
    cursor = roster.next;
  }
  return rows;
}

/** What a roster row says, worked out the long way: every mechanic's number compared, every job read. */
function rowByRescanning(id: string) {
  const store = service.store;
  const digits = (text: string) => text.replace(/[\s-]/g, '');
  const mine = digits(mechanicDesk(store, store.accountById(id)!).certificateNumber);
  const others = mechanicsOf(store).filter(
    (other) => other.id !== id && digits(mechanicDesk(store, other).certificateNumber) === mine,
  );
  const { avgRating, reviews } = standingOf(store, id);
  return {
    duplicateCertificates: others.length,
    rating: avgRating === null ? null : { avg: avgRating, count: reviews.length },
  };
}

describe("the desk overview's pages", () => {
  it("keep the demo seed's roster figures: shared numbers and ratings", async () => {
    const rows = await wholeRoster('all');
    const byName = (name: string) => rows.find((row) => row.fullName === name);
    // Jo Brennan gave Ben Okafor's certificate number.
    expect(byName('Ben Okafor')).toMatchObject({
      duplicateCertificates: 1,
      rating: { avg: 4.61, count: 18 },
    });
    expect(byName('Jo Brennan')).toMatchObject({ duplicateCertificates: 1, rating: null });
    // Her latest twenty reviews are all five stars.
    expect(byName('Cara Lindqvist')).toMatchObject({
      duplicateCertificates: 0,
      rating: { avg: 5, count: 41 },
    });
  });

  it('answer on a grown model what every row worked out the long way says, on every tab', async () => {
    grow(service.store, growthOf(150));
    for (const tab of ['verified', 'pending', 'suspended', 'rejected']) {
      const rows = await wholeRoster(tab);
      expect(rows.length).toBeGreaterThan(0);
      for (const row of rows) expect(row, `${tab}: ${row.fullName}`).toMatchObject(rowByRescanning(row.id));
    }
    // Every hundredth grown mechanic gave the number of the one before.
    expect((await wholeRoster('all')).filter((row) => row.duplicateCertificates > 0).length).toBe(2 + 2);
  });

  it('page the open queue oldest posted first, each row as the desk reads the job', async () => {
    grow(service.store, growthOf(40));
    const expected = openJobs(service.store)
      .sort((a, b) => Date.parse(a.postedAt) - Date.parse(b.postedAt))
      .map((job) => queueRow(service.store, job));
    const pages = [];
    for (let cursor: string | null = '0'; cursor !== null;) {
      const queue: { rows: unknown[]; next: string | null } = (await overview(`?q=${cursor}`)).queue;
      pages.push(...queue.rows);
      cursor = queue.next;
    }
    expect(pages).toEqual(expected);
  });

  it.each([
    ['a new application gives a number already on the roster', 'number'],
    ['a job closed out with a review', 'review'],
  ])('follow the model when %s', async (_case, change) => {
    const before = (await wholeRoster('all')).find((row) => row.fullName === 'Cara Lindqvist')!;
    if (change === 'number') {
      const answer = await callService(service, 'POST', '/api/v1/auth/signup/mechanic', {
        body: { ...APPLICATION_FORM, certificateNumber: '339-0112', isIA: false },
      });
      expect(answer.status).toBe(201);
    } else {
      service.state.pastJobs.push({
        ...service.state.pastJobs.find((job) => job.mechanicId === 'u-mech-cara')!,
        jobId: 'job-closed-just-now',
        closedAt: NOW.toISOString(),
        review: { rating: 1, comment: 'Never came.', at: NOW.toISOString() },
      });
    }
    const rows = await wholeRoster('all');
    const after = rows.find((row) => row.fullName === 'Cara Lindqvist')!;
    expect(after).toMatchObject(rowByRescanning(after.id));
    if (change === 'number') {
      expect(after.duplicateCertificates).toBe(before.duplicateCertificates + 1);
      expect(rows.find((row) => row.fullName === 'Rae Okafor')?.duplicateCertificates).toBe(1);
    } else {
      expect(after.rating!.avg).toBeLessThan(before.rating!.avg);
    }
  });
});

describe('the business figures', () => {
  it.each([
    ['the reports page', '/admin/incidents'],
    ["a seeded job's desk page", '/admin/jobs/job-matched'],
  ])('are the same before and after the owner opens %s', async (_page, path) => {
    const token = await signInToService(service, OWNER);
    const figures = async () =>
      (await callService(service, 'GET', '/api/v1/admin/metrics', { token })).body.data;
    const before = await figures();
    expect((await callService(service, 'GET', `/api/v1${path}`, { token })).status).toBe(200);
    expect(await figures()).toEqual(before);
  });
});
