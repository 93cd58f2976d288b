// Posting a job: the service fees and the aircraft registry that the job form looks up, and the
// post itself, which checks the form field by field, opens the job on the board of the mechanics
// in range and, when the account has no saved card, hands back the card-hold page's address (the
// job then waits on that hold, state/providerSteps.ts).
import { refuseFields, requestBody } from '../wire/checks';
import type { JobPostRequest } from '../../src/core/api/records/job';
import { data, HttpError } from '../wire/envelope';
import { jobPostErrors, postedJob } from '../state/jobPostForm';
import { registryRecord } from '../state/registry';
import { alertMechanics } from '../state/jobAlerts';
import { openProviderStep, requireCardHold } from '../state/providerSteps';
import { serviceFees } from '../state/rules';
import { promotionForNewJob } from '../state/jobMoney';
import type { RouteGroup } from './router';

const REGISTRATION = /^[1-9][0-9A-Z]{0,4}$/;
const KAPA = { latitude: 39.5701, longitude: -104.8493 };

export const postingRoutes: RouteGroup = {
  name: 'Posting a job',
  define(on, store) {
    on('GET', '/service-fees', (ctx) => {
      ctx.caller();
      return data(serviceFees(store.deskAdmin.pricing));
    });

    on('GET', '/aircraft', (ctx) => {
      ctx.caller();
      const registration = (ctx.query.get('tail') ?? '').trim().toUpperCase();
      if (!REGISTRATION.test(registration))
        throw new HttpError(400, 'invalid_request', 'That is not a US registration.', {
          tail: 'Not a registration.',
        });
      const found = registryRecord(registration);
      if (!found) throw new HttpError(404, 'not_found', 'The registry has no such aircraft.');
      return data(found);
    });

    on('POST', '/jobs', (ctx) => {
      const { account } = ctx.caller();
      if (account.role === 'MECHANIC') throw new HttpError(403, 'forbidden', 'Mechanics cannot post jobs.');
      const body = requestBody<JobPostRequest>(ctx.body);
      refuseFields(jobPostErrors(body, store.now()));
      // Distances on the board are from the seeded mechanic's base.
      const base = store.state.accounts.find((a) => a.mechanic)?.mechanic?.homeBasePoint ?? KAPA;
      const job = postedJob(body, account, store.now(), base, store.deskAdmin.pricing);
      job.promotionPct = promotionForNewJob(store, account.id);
      store.state.jobs.push(job);
      if (account.cardOnFile) {
        alertMechanics(store, job);
        return data({ id: job.id }, {}, 201);
      }
      requireCardHold(store, job);
      return data(
        { id: job.id, cardHoldUrl: openProviderStep(store, ctx.origin, 'card-hold', account, job).url },
        {},
        201,
      );
    });
  },
};
