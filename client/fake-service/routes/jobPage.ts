// What the job page and its conversation read and write about one job: the mechanic's progress,
// position and arrival, the conversation as a whole, photos with their upload, problem reports,
// the card hold, the still-needed answer, blocking the other side, and a mechanic's public
// profile. Status moves go through the job life cycle.
import type { IncidentCategory } from '../../src/core/api/records/job';
import { imageTypeOf } from '../../src/core/api/imageType';
import { randomUUID } from 'node:crypto';
import { record, refuseFields, text } from '../wire/checks';
import { data, HttpError, noContent } from '../wire/envelope';
import { isJobStatus, moveJob, partyOf } from '../state/jobLifecycle';
import { arrivalCleared, arrivalTold, fixArrived, sharingStopped } from '../state/arrival';
import { dataAddress, keepPhotoFile, recordMove, sideOf } from '../state/jobSideRecords';
import { cardHoldView, openProviderStep } from '../state/providerSteps';
import type { On, RouteGroup } from './router';
import { mechanicDesk } from '../state/deskViews';
import { standingOf } from '../state/standing';
import type { Account, JobRecord } from '../state/seed';
import type { PhotoRecord, Store } from '../state/model';
import { chatMessage, visibleJob } from '../state/views';

/** Where uploads go: an address of this service outside the API, as a storage host's would be. */
export const UPLOAD_PATH = '/files/uploads';
export const PHOTO_TYPES: readonly string[] = ['image/jpeg', 'image/png', 'image/webp'];
export const PHOTO_MAX_BYTES = 2_000_000;
const INCIDENT_CATEGORIES: readonly unknown[] = [
  'SAFETY',
  'CONDUCT',
  'PAYMENT',
  'OTHER',
] satisfies IncidentCategory[];
const isIncidentCategory = (value: unknown): value is IncidentCategory => INCIDENT_CATEGORIES.includes(value);
const INCIDENT_TEXT_MIN = 20;
const INCIDENT_TEXT_MAX = 4_000;

/** The job, when the account is one of its two sides (not the desk, not a candidate). */
function sideJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  const party = partyOf(job, account);
  if (party !== 'OPERATOR' && party !== 'MECHANIC') {
    throw new HttpError(403, 'forbidden', 'Only the operator and the mechanic of this job can do this.');
  }
  return job;
}

function assignedMechanicJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  if (job.mechanicId !== account.id)
    throw new HttpError(403, 'forbidden', 'This job is not yours to work on.');
  return job;
}

/** The job, when the account may tell its arrival time: its mechanic, or the desk. */
function arrivalJob(store: Store, id: string | undefined, account: Account): JobRecord {
  const job = visibleJob(store, id, account);
  const party = partyOf(job, account);
  if (party !== 'MECHANIC' && party !== 'ADMIN')
    throw new HttpError(403, 'forbidden', 'This job is not yours to work on.');
  return job;
}

function isoTime(value: unknown, name: string): string {
  if (typeof value !== 'string' || Number.isNaN(Date.parse(value))) refuseFields({ [name]: 'Not a time.' });
  return new Date(String(value)).toISOString();
}

function coordinates(body: Record<string, unknown>): { latitude: number; longitude: number } {
  const { latitude, longitude } = body;
  if (
    typeof latitude !== 'number' ||
    typeof longitude !== 'number' ||
    Math.abs(latitude) > 90 ||
    Math.abs(longitude) > 180
  ) {
    refuseFields({ position: 'Not a position.' });
  }
  return { latitude: latitude as number, longitude: longitude as number };
}

function photoView(store: Store, photo: PhotoRecord) {
  const file = photo.file === null ? undefined : store.photoFiles.get(photo.file);
  return {
    id: photo.id,
    url: file ? dataAddress(file.contentType, file.bytes) : null,
    caption: photo.caption,
    uploadedByName: photo.uploadedByName,
    uploadedByRole: photo.uploadedByRole,
    at: photo.at,
  };
}

/** A mechanic's public profile as an operator sees it: what they applied with, what dispatch
 * checked, and the reviews and level their closed-out jobs earned. */
function profileOf(store: Store, mechanic: Account) {
  const record = mechanic.mechanic;
  const desk = mechanicDesk(store, mechanic);
  const { avgRating, reviews, rung } = standingOf(store, mechanic.id);
  const verified = desk.certCheck.status === 'MATCH' || desk.certCheck.status === 'MATCH_BY_HAND';
  return {
    fullName: mechanic.fullName,
    homeBase: record?.homeBaseAirport ?? null,
    serviceRadius: record ? `${record.serviceRadius} mi` : null,
    ratings: desk.ratings,
    isIA: desk.isIA,
    isAvailable: record?.isAvailable ?? false,
    yearsExperience: mechanic.application?.yearsExperience ?? null,
    reviewCount: reviews.length,
    avgRating,
    topRated: rung.level === 'TOP_RATED' || rung.level === 'ELITE',
    claims: [
      ...(verified ? [{ label: 'Certificate checked', strong: true }] : []),
      { label: rung.name, strong: false },
    ],
    certificateVerified: verified,
    reviews: reviews
      .slice(0, 5)
      .map(({ id, rating, comment, at }) => ({ id, rating, comment: comment || null, at })),
  };
}

/** The mechanic's progress: status moves, the position on the way and the arrival time. */
function defineProgress(on: On, store: Store): void {
  on('POST', '/jobs/:id/progress', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    const body = record(ctx.body);
    if (!isJobStatus(body.status)) refuseFields({ status: 'Not a status.' });
    moveJob(job, body.status as JobRecord['status'], account);
    recordMove(store, job);
    return noContent;
  });

  on('PUT', '/jobs/:id/position', (ctx) => {
    const { account } = ctx.caller();
    const job = assignedMechanicJob(store, ctx.params.id, account);
    if (job.status !== 'EN_ROUTE')
      throw new HttpError(409, 'conflict', 'This job is not on its way any more.');
    const body = record(ctx.body);
    const point = coordinates(body);
    const at = body.at === undefined ? store.now().toISOString() : isoTime(body.at, 'at');
    fixArrived(sideOf(store, job), job, { ...point, at });
    return noContent;
  });

  on('DELETE', '/jobs/:id/position', (ctx) => {
    const { account } = ctx.caller();
    sharingStopped(sideOf(store, assignedMechanicJob(store, ctx.params.id, account)));
    return noContent;
  });

  // The mechanic tells the operator when they will be there; the desk may say it for them.
  on('PUT', '/jobs/:id/eta', (ctx) => {
    const job = arrivalJob(store, ctx.params.id, ctx.caller().account);
    if (job.status !== 'MATCHED' && job.status !== 'EN_ROUTE') {
      throw new HttpError(409, 'conflict', 'An arrival time is given only before the work starts.');
    }
    arrivalTold(sideOf(store, job), job, isoTime(record(ctx.body).eta, 'eta'));
    return noContent;
  });

  on('DELETE', '/jobs/:id/eta', (ctx) => {
    const job = arrivalJob(store, ctx.params.id, ctx.caller().account);
    arrivalCleared(sideOf(store, job), job);
    return noContent;
  });
}

/** The conversation as a whole, read by either side; reading it marks it seen. */
function defineConversation(on: On, store: Store): void {
  on('GET', '/jobs/:id/chat', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    const party = partyOf(job, account);
    if (party === null) throw new HttpError(403, 'forbidden', 'This conversation is not yours to read.');
    if (!job.mechanicId)
      throw new HttpError(404, 'not_found', 'There is no conversation until a mechanic is chosen.');
    const side = sideOf(store, job);
    if (party === 'OPERATOR') side.seen.operator = store.now().toISOString();
    if (party === 'MECHANIC') side.seen.mechanic = store.now().toISOString();
    const finished = job.status === 'COMPLETE' || job.status === 'CANCELLED';
    return data({
      viewerRole: party,
      tail: job.tail,
      airport: job.airport,
      status: job.status,
      mechanic: { name: store.accountById(job.mechanicId)?.fullName ?? '' },
      operatorName: store.accountById(job.postedBy)?.fullName ?? '',
      seen: { ...side.seen },
      notice: 'Dispatch can read this conversation if either of you asks for help.',
      messages: job.messages.map((m) => chatMessage(m, account)),
      open: !finished && !side.blocked,
      closedNote: side.blocked ? 'This conversation was closed when one side blocked the other.' : null,
    });
  });
}

/** The job's photos: those confirmed, a new one with its upload address, its arrival confirmed. */
function definePhotos(on: On, store: Store): void {
  on('GET', '/jobs/:id/photos', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) === null)
      throw new HttpError(403, 'forbidden', 'These photos are not yours to see.');
    return data(
      sideOf(store, job)
        .photos.filter((p) => p.confirmed)
        .map((photo) => photoView(store, photo)),
    );
  });

  on('POST', '/jobs/:id/photos', (ctx) => {
    const { account } = ctx.caller();
    const job = sideJob(store, ctx.params.id, account);
    if (job.status === 'COMPLETE' || job.status === 'CANCELLED') {
      throw new HttpError(409, 'conflict', 'Photos cannot be added to a finished job.');
    }
    const body = record(ctx.body);
    const contentType = text(body, 'contentType');
    if (!PHOTO_TYPES.includes(contentType)) refuseFields({ contentType: 'Send a JPEG, PNG or WebP photo.' });
    if (typeof body.sizeBytes !== 'number' || body.sizeBytes <= 0 || body.sizeBytes > PHOTO_MAX_BYTES) {
      throw new HttpError(413, 'too_large', 'That photo is too large. Pick one under 2 MB.');
    }
    const photo: PhotoRecord = {
      id: `photo-${randomUUID().slice(0, 8)}`,
      file: null,
      contentType,
      caption: text(body, 'caption') || null,
      uploadedBy: account.id,
      uploadedByName: account.fullName,
      uploadedByRole: partyOf(job, account) ?? account.role,
      at: store.now().toISOString(),
      confirmed: false,
      uploadToken: randomUUID(),
    };
    sideOf(store, job).photos.push(photo);
    const origin = `http://${ctx.headers.host ?? '127.0.0.1'}`;
    return data(
      { uploadUrl: `${origin}${UPLOAD_PATH}/${photo.uploadToken}`, contentType, photoId: photo.id },
      {},
      201,
    );
  });

  on('PATCH', '/jobs/:id/photos', (ctx) => {
    const { account } = ctx.caller();
    const job = sideJob(store, ctx.params.id, account);
    const photo = sideOf(store, job).photos.find(
      (p) => p.id === record(ctx.body).photoId && p.uploadedBy === account.id,
    );
    if (!photo) throw new HttpError(404, 'not_found', 'There is no such upload.');
    if (photo.file === null)
      throw new HttpError(409, 'conflict', 'The photo has not arrived yet. Upload it again.');
    photo.confirmed = true;
    return noContent;
  });
}

/** Problem reports on the job: those the caller filed, and a new one. */
function defineJobReports(on: On, store: Store): void {
  on('GET', '/jobs/:id/incidents', (ctx) => {
    const { account } = ctx.caller();
    const job = sideJob(store, ctx.params.id, account);
    return data(
      sideOf(store, job)
        .incidents.filter((i) => i.reportedBy === account.id)
        .map(({ reportedBy: _by, ...incident }) => incident),
    );
  });

  on('POST', '/jobs/:id/incidents', (ctx) => {
    const { account } = ctx.caller();
    const job = sideJob(store, ctx.params.id, account);
    const body = record(ctx.body);
    const description = text(body, 'description');
    const errors: Record<string, string> = {};
    const category = isIncidentCategory(body.category) ? body.category : null;
    if (category === null) errors.category = 'Choose what this is about.';
    if (description.length < INCIDENT_TEXT_MIN)
      errors.description = 'Say a little more: at least 20 characters.';
    if (description.length > INCIDENT_TEXT_MAX) errors.description = 'Keep it under 4,000 characters.';
    refuseFields(errors);
    sideOf(store, job).incidents.push({
      id: `inc-${randomUUID().slice(0, 8)}`,
      reportedBy: account.id,
      category: category!,
      description,
      status: 'OPEN',
      at: store.now().toISOString(),
    });
    return data(null, {}, 201);
  });
}

/** The operator's steps on an open job: the card hold, and keeping it open. */
function defineOperatorSteps(on: On, store: Store): void {
  on('POST', '/jobs/:id/card-hold', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) !== 'OPERATOR' && partyOf(job, account) !== 'ADMIN') {
      throw new HttpError(403, 'forbidden', 'Only the operator puts a hold on their card.');
    }
    if (!cardHoldView(store, job, 'OPERATOR'))
      return data({ message: 'Your card already has a hold for this job.' });
    // The hold goes on the operator's card, also when the desk opens the page for them.
    const operator = store.accountById(job.postedBy) ?? account;
    return data({ url: openProviderStep(store, ctx.origin, 'card-hold', operator, job).url });
  });

  on('POST', '/jobs/:id/still-needed', (ctx) => {
    const { account } = ctx.caller();
    const job = visibleJob(store, ctx.params.id, account);
    if (partyOf(job, account) !== 'OPERATOR' && partyOf(job, account) !== 'ADMIN') {
      throw new HttpError(403, 'forbidden', 'Only the operator keeps a job open.');
    }
    if (job.status !== 'SUBMITTED') throw new HttpError(409, 'conflict', 'This job is no longer open.');
    return data({ message: 'Kept open. We will ask again in 3 days.' });
  });
}

/** Blocking the other side, and a mechanic's public profile. */
function defineOtherSide(on: On, store: Store): void {
  on('POST', '/jobs/:id/block', (ctx) => {
    const { account } = ctx.caller();
    const job = sideJob(store, ctx.params.id, account);
    if (!job.mechanicId) throw new HttpError(409, 'conflict', 'Nobody holds this job yet.');
    sideOf(store, job).blocked = true;
    return data({ message: 'Blocked. You can unblock under Account.' });
  });

  on('GET', '/mechanics/:id', (ctx) => {
    ctx.caller();
    const mechanic = store.accountById(ctx.params.id ?? '');
    if (!mechanic || mechanic.role !== 'MECHANIC')
      throw new HttpError(404, 'not_found', 'This profile is not available.');
    return data(profileOf(store, mechanic));
  });
}

export const jobPageRoutes: RouteGroup = {
  name: 'The job page',
  define(on, store) {
    defineProgress(on, store);
    defineConversation(on, store);
    definePhotos(on, store);
    defineJobReports(on, store);
    defineOperatorSteps(on, store);
    defineOtherSide(on, store);
  },
};

/** The upload address of a photo, outside the API: takes the image's bytes as they are. */
export const photoUploadRoutes: RouteGroup = {
  name: 'Photo uploads',
  base: UPLOAD_PATH,
  define(on, store) {
    on('PUT', '/:token', (ctx) => {
      // The photo was recorded, with its job's side records, when its upload was asked for.
      const photo = [...store.jobSides.values()]
        .flatMap((side) => side.photos)
        .find((p) => p.uploadToken !== '' && p.uploadToken === ctx.params.token);
      if (!photo || photo.confirmed) throw new HttpError(404, 'not_found', 'There is no such upload.');
      const bytes = ctx.body;
      if (!Buffer.isBuffer(bytes) || bytes.length === 0)
        throw new HttpError(400, 'invalid_request', 'Send the photo.');
      if (bytes.length > PHOTO_MAX_BYTES) throw new HttpError(413, 'too_large', 'That photo is too large.');
      // The bytes decide what the file is, not its name or the type it claims.
      if (ctx.headers['content-type'] !== photo.contentType || imageTypeOf(bytes) !== photo.contentType) {
        throw new HttpError(400, 'invalid_request', 'The photo does not match the type asked for.');
      }
      photo.file = keepPhotoFile(store, photo.id, { contentType: photo.contentType, bytes });
      return { status: 200 };
    });
  },
};
