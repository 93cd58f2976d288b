// @vitest-environment node
// Every action taken at the desk leaves one entry in the audit trail: who, what, on which target,
// and the amounts a money action moved.
import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../src/core/api/apiClient';
import type { Job } from '../../src/core/api/records/job';
import { ADMIN, OWNER } from './testCalls';
import { clientFor } from './testClients';
import { serviceForTests } from './testService';

const service = serviceForTests({ now: () => new Date('2026-12-16T17:00:00.000Z') });
const job = async (api: ApiClient, id: string): Promise<Job> => (await api.refreshJob(id)).data;
const latest = async (desk: ApiClient) => (await desk.auditTrail({})).rows[0];

describe("the desk's money actions", () => {
  it.each<[string, (desk: ApiClient) => Promise<unknown>, Record<string, unknown>]>([
    [
      'cancelling a paid job refunds it and logs the amount',
      (desk) => desk.setJobStatus('job-matched', 'CANCELLED', 'The operator found another shop.'),
      {
        label: 'Job cancelled',
        summary:
          'Matched to Cancelled. $672 refunded to the operator. Note: The operator found another shop.',
      },
    ],
    [
      'a restocking decision logs what stands and what goes back',
      (desk) => desk.decideRestocking('job-matched', 5_000),
      {
        label: 'Restocking fee decided',
        summary: 'Allowed $50 of the $85 the mechanic gave; $35 refunded to the operator.',
      },
    ],
    [
      'a no-show names the mechanic',
      (desk) => desk.recordNoShow('job-parts-kapa'),
      { label: 'No-show recorded', summary: 'Mia Torres did not turn up.', highImpact: true },
    ],
  ])('%s', async (_name, act, entry) => {
    const desk = clientFor(service, ADMIN);
    await act(desk);
    expect(await latest(desk)).toMatchObject({ ...entry, adminName: 'Ada Brooks', targetType: 'JOB' });
  });

  it('the refund of a cancelled paid job is on its timeline for every side', async () => {
    const desk = clientFor(service, ADMIN);
    await desk.setJobStatus('job-matched', 'CANCELLED', '');
    const statuses = ((await desk.deskJob('job-matched')) as { timeline: { status: string }[] }).timeline.map(
      (e) => e.status,
    );
    expect(statuses.slice(-2)).toEqual(['CANCELLED', 'REFUNDED']);
    const operatorSees = await job(clientFor(service, 'omar.operator@quorvel.test'), 'job-matched');
    expect(operatorSees.paymentStatus).toBe('REFUNDED');
  });
});

describe("the desk's other actions", () => {
  it.each<[string, string, (desk: ApiClient) => Promise<unknown>, Record<string, unknown>]>([
    [
      'Elite approved for a mechanic',
      ADMIN,
      (desk) => desk.decideElite('u-mechanic', true),
      { label: 'Elite approved', targetType: 'MECHANIC', targetLabel: 'Mia Torres' },
    ],
    [
      'a reset link sent for a user',
      ADMIN,
      (desk) => desk.supportAction('reset', 'omar.operator@quorvel.test'),
      { label: 'Support: password reset sent', targetType: 'USER', targetLabel: 'Omar Haddad' },
    ],
    [
      "an operator's access changed by the owner",
      OWNER,
      (desk) => desk.setPersonAccess('u-twostep', 'ADMIN'),
      { label: 'Access changed', summary: 'Operator to Dispatch.', highImpact: true },
    ],
  ])('%s', async (_name, who, act, entry) => {
    const desk = clientFor(service, who);
    await act(desk);
    expect(await latest(desk)).toMatchObject(entry);
  });
});
