// One job: reading it, taking it, and its conversation. Posting one is in posting.ts.
import { randomUUID } from 'node:crypto';
import { record, requireText } from '../wire/checks';
import { data, HttpError } from '../wire/envelope';
import { endFirstCalls, refuseWhileHeld } from '../state/firstCalls';
import { moveJob, partyOf } from '../state/jobLifecycle';
import { recordMove, sideOf } from '../state/jobSideRecords';
import type { RouteGroup } from './router';
import type { Account } from '../state/seed';
import { chatMessage, jobRecord, visibleJob } from '../state/views';

/** Why a suspended mechanic cannot take work. */
export const MECHANIC_SUSPENDED =
  'Your account is suspended pending a review by dispatch. You cannot take jobs until it is lifted.';

/** Refuses an account that may not take work: not a mechanic, not approved, or suspended. */
export function refuseUnlessMayTakeWork(account: Account): void {
  if (account.role !== 'MECHANIC') throw new HttpError(403, 'forbidden', 'Only mechanics take jobs.');
  if (account.mechanic?.verificationStatus !== 'VERIFIED') {
    throw new HttpError(403, 'forbidden', 'You can take jobs once dispatch has approved your profile.');
  }
  if (account.mechanic.isSuspended) throw new HttpError(403, 'forbidden', MECHANIC_SUSPENDED);
}

export const jobRoutes: RouteGroup = {
  name: 'One job',
  define(on, store) {
    on('GET', '/jobs/:id', (ctx) => {
      const { account } = ctx.caller();
      return data(jobRecord(store, visibleJob(store, ctx.params.id, account), account));
    });

    on('POST', '/jobs/:id/acceptance', (ctx) => {
      const { account } = ctx.caller();
      refuseUnlessMayTakeWork(account);
      const taken = 'Another mechanic took this job first.';
      // A job somebody else has taken is no longer this mechanic's to see, but the answer to a
      // late accept is that it was taken, not that it is hidden.
      const found = store.state.jobs.find((j) => j.id === ctx.params.id);
      if (found && found.status !== 'SUBMITTED' && found.mechanicId !== account.id) {
        throw new HttpError(409, 'conflict', taken);
      }
      const job = visibleJob(store, ctx.params.id, account);
      if (job.matchMode === 'CHOOSE') {
        throw new HttpError(
          409,
          'conflict',
          'The operator chooses who gets this job: send an answer instead.',
        );
      }
      refuseWhileHeld(store, job, account);
      moveJob(job, 'MATCHED', account, taken);
      recordMove(store, job);
      endFirstCalls(store, job);
      return data({
        ...jobRecord(store, job, account),
        message: `${job.tail} at ${job.airport} is yours. The operator has been told you're on it.`,
      });
    });

    on('POST', '/jobs/:id/messages', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      // The two sides write in it, and dispatch, which may read every conversation.
      if (partyOf(job, account) === null) {
        throw new HttpError(
          403,
          'forbidden',
          'Only the two sides of a job and dispatch can write in its conversation.',
        );
      }
      if (job.status === 'COMPLETE' || job.status === 'CANCELLED' || sideOf(store, job).blocked) {
        throw new HttpError(409, 'conflict', 'This conversation is closed.');
      }
      const body = record(ctx.body);
      requireText(body, 'body');
      const message = {
        id: `msg-${randomUUID().slice(0, 8)}`,
        senderId: account.id,
        senderRole: account.role,
        senderName: account.fullName,
        body: String(body.body),
        at: store.now().toISOString(),
      };
      job.messages.push(message);
      return data(chatMessage(message, account), {}, 201);
    });
  },
};
