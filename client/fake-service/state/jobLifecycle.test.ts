// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { HttpError } from '../wire/envelope';
import { moveJob, type JobParties } from './jobLifecycle';
import type { JobStatus } from '../../src/core/api/records/job';
import { demoSeed, type Account } from './seed';

const accounts = demoSeed(new Date('2026-12-16T17:00:00.000Z')).accounts;
const who = (id: string) => accounts.find((a) => a.id === id)!;
const OPERATOR = who('u-operator');
const MECHANIC = who('u-mechanic');
const ADMIN = who('u-admin');
const OWNER = who('u-owner');
const OTHER_MECHANIC: Account = { ...MECHANIC, id: 'u-other-mechanic' };

function job(status: JobStatus, mechanicId: string | null = status === 'SUBMITTED' ? null : MECHANIC.id) {
  return { status, postedBy: OPERATOR.id, mechanicId } satisfies JobParties;
}

function refusal(run: () => unknown): number | null {
  try {
    run();
    return null;
  } catch (error) {
    if (error instanceof HttpError) return error.status;
    throw error;
  }
}

describe('the job life cycle', () => {
  it.each<[string, JobStatus, JobStatus, Account]>([
    ['a mechanic takes an open job', 'SUBMITTED', 'MATCHED', MECHANIC],
    ['the desk matches an open job', 'SUBMITTED', 'MATCHED', ADMIN],
    ['the assigned mechanic sets out', 'MATCHED', 'EN_ROUTE', MECHANIC],
    ['the assigned mechanic starts work straight from matched', 'MATCHED', 'IN_PROGRESS', MECHANIC],
    ['the assigned mechanic arrives', 'EN_ROUTE', 'IN_PROGRESS', MECHANIC],
    ['the assigned mechanic closes out', 'IN_PROGRESS', 'COMPLETE', MECHANIC],
    ['the operator cancels an open job', 'SUBMITTED', 'CANCELLED', OPERATOR],
    ['the operator cancels a job under way', 'IN_PROGRESS', 'CANCELLED', OPERATOR],
    ['the owner, as the desk, corrects a job back to en route', 'IN_PROGRESS', 'EN_ROUTE', OWNER],
    ['the desk completes a job', 'EN_ROUTE', 'COMPLETE', ADMIN],
  ])('lets %s', (_name, from, to, account) => {
    const moved = moveJob(job(from), to, account);
    expect(moved.status).toBe(to);
    if (from === 'SUBMITTED' && account === MECHANIC) expect(moved.mechanicId).toBe(MECHANIC.id);
  });

  it.each<[string, JobStatus, JobStatus, Account, number]>([
    ['a second mechanic taking a matched job', 'MATCHED', 'MATCHED', OTHER_MECHANIC, 409],
    ['a finished job moving on', 'COMPLETE', 'CANCELLED', ADMIN, 409],
    ['a cancelled job coming back', 'CANCELLED', 'SUBMITTED', ADMIN, 409],
    ['an open job skipping to work', 'SUBMITTED', 'IN_PROGRESS', MECHANIC, 409],
    ['a job going back to open', 'MATCHED', 'SUBMITTED', ADMIN, 409],
    ['the operator moving the mechanic along', 'MATCHED', 'EN_ROUTE', OPERATOR, 403],
    ['the assigned mechanic cancelling', 'EN_ROUTE', 'CANCELLED', MECHANIC, 403],
    ['another mechanic moving a job that is not theirs', 'MATCHED', 'EN_ROUTE', OTHER_MECHANIC, 403],
    ['the mechanic correcting work back to en route', 'IN_PROGRESS', 'EN_ROUTE', MECHANIC, 403],
  ])('refuses %s', (_name, from, to, account, status) => {
    const before = job(from);
    const attempt = { ...before };
    expect(refusal(() => moveJob(attempt, to, account))).toBe(status);
    expect(attempt).toEqual(before);
  });
});
