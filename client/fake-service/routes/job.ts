// One job: posting it, reading it, taking it, and its conversation.
import { randomUUID } from 'node:crypto';
import { record, refuseFields, requireText } from '../checks';
import { data, HttpError } from '../envelope';
import { endFirstCalls, refuseWhileHeld } from '../firstCalls';
import { moveJob } from '../jobLifecycle';
import type { RouteGroup } from '../router';
import type { JobRecord } from '../seed';
import { chatMessage, jobRecord, visibleJob } from '../views';

const URGENCIES: readonly string[] = ['GROUNDED_NOW', 'WITHIN_24H', 'SCHEDULING_AHEAD'];

export const jobRoutes: RouteGroup = {
  name: 'One job',
  define(on, store) {
    on('POST', '/jobs', (ctx) => {
      const { account } = ctx.caller();
      if (account.role === 'MECHANIC') throw new HttpError(403, 'forbidden', 'Mechanics cannot post jobs.');
      const body = record(ctx.body);
      requireText(body, 'tailNumber', 'airportCode', 'issueDescription', 'contactName');
      if (!URGENCIES.includes(String(body.urgency))) refuseFields({ urgency: 'Choose how soon.' });
      const budgetDollars = Number.parseFloat(String(body.budget ?? ''));
      const airport = String(body.airportCode).trim().toUpperCase();
      const job: JobRecord = {
        id: `job-${randomUUID().slice(0, 8)}`,
        tail: String(body.tailNumber).trim().toUpperCase(),
        status: 'SUBMITTED',
        urgency: body.urgency as JobRecord['urgency'],
        matchMode: body.matchMode === 'CHOOSE' ? 'CHOOSE' : 'FIRST',
        airport,
        airportName: airport,
        aircraft: typeof body.aircraftMakeModel === 'string' ? body.aircraftMakeModel : '',
        issue: String(body.issueDescription),
        postedAt: store.now().toISOString(),
        budgetCents: Number.isFinite(budgetDollars) ? Math.round(budgetDollars * 100) : null,
        lat: typeof body.aircraftLat === 'number' ? body.aircraftLat : 39.5701,
        lng: typeof body.aircraftLng === 'number' ? body.aircraftLng : -104.8493,
        miles: 0,
        postedBy: account.id,
        mechanicId: null,
        messages: [],
      };
      store.state.jobs.push(job);
      return data({ id: job.id }, {}, 201);
    });

    on('GET', '/jobs/:id', (ctx) => {
      const { account } = ctx.caller();
      return data(jobRecord(store, visibleJob(store, ctx.params.id, account), account));
    });

    on('POST', '/jobs/:id/acceptance', (ctx) => {
      const { account } = ctx.caller();
      if (account.role !== 'MECHANIC') throw new HttpError(403, 'forbidden', 'Only mechanics take jobs.');
      const taken = 'Another mechanic took this job first.';
      // A job somebody else has taken is no longer this mechanic's to see, but the answer to a
      // late accept is that it was taken, not that it is hidden.
      const found = store.state.jobs.find((j) => j.id === ctx.params.id);
      if (found && found.status !== 'SUBMITTED' && found.mechanicId !== account.id) {
        throw new HttpError(409, 'conflict', taken);
      }
      const job = visibleJob(store, ctx.params.id, account);
      refuseWhileHeld(store, job, account);
      moveJob(job, 'MATCHED', account, taken);
      endFirstCalls(store, job);
      return data({
        ...jobRecord(store, job, account),
        message: `${job.tail} at ${job.airport} is yours. The operator has been told you're on it.`,
      });
    });

    on('GET', '/jobs/:id/chat', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      return data({ messages: job.messages.map((m) => chatMessage(m, account)), seen: false });
    });

    on('POST', '/jobs/:id/messages', (ctx) => {
      const { account } = ctx.caller();
      const job = visibleJob(store, ctx.params.id, account);
      if (job.postedBy !== account.id && job.mechanicId !== account.id) {
        throw new HttpError(403, 'forbidden', 'Only the two sides of a job can write in its conversation.');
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
