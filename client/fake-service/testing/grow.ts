// Grows the demo seed's model to a size, the way the service's own operations would have: open jobs
// posted by the operator (and their alerts), a conversation and a job's photos, mechanics who
// applied (some approved, some suspended, a few sharing a certificate number), jobs closed out with
// their reviews, and desk actions in the audit trail. Tests use it to check answers on a large
// model; scripts/bench-scale uses it to measure the service and the client as the model grows.
// Every run with the same counts makes the same model, up to the ids the operations draw.
import { alertMechanics } from '../state/jobAlerts';
import { auditDeskAction } from '../state/auditTrail';
import { bandedPng, keepPhotoFile, sideOf } from '../state/jobSideRecords';
import { jobDesk, mechanicDesk } from '../state/deskViews';
import { feesAtMatch } from '../state/rules';
import { mechanicAccount } from '../state/newAccounts';
import { postedJob } from '../state/jobPostForm';
import { sharedPasswordHash } from '../state/passwords';
import { SEED_PASSWORD, type Account, type JobRecord } from '../state/seed';
import type { ClosedJob } from '../state/pastJobs';
import type { PhotoRecord, Store } from '../state/model';
import { JOB_FORM } from './jobForm';

/** How many of each record to add. */
export interface Growth {
  openJobs: number;
  chatMessages: number;
  photos: number;
  mechanics: number;
  closedJobs: number;
  auditEntries: number;
}

/** The same count of every kind. */
export const growthOf = (count: number): Growth => ({
  openJobs: count,
  chatMessages: count,
  photos: count,
  mechanics: count,
  closedJobs: count,
  auditEntries: count,
});

/** The seeded records the growth lands on, so that the screens showing them can be opened. */
export const GROWN = {
  operator: 'u-operator',
  mechanic: 'u-mechanic',
  desk: 'u-admin',
  /** Mia's matched job: its conversation grows. */
  chatJob: 'job-matched',
  /** Mia's job under way with parts: its photos grow. */
  photoJob: 'job-parts-kapa',
} as const;

const FIRST_NAMES = ['Alex', 'Blair', 'Casey', 'Devon', 'Emery', 'Finley', 'Gray', 'Harper', 'Indy', 'Jules'];
const LAST_NAMES = [
  'Abbott',
  'Baker',
  'Castillo',
  'Dunn',
  'Ellis',
  'Flores',
  'Gupta',
  'Holt',
  'Ito',
  'Jensen',
];
const AIRPORTS = ['KAPA', 'KBJC', 'KDEN', 'KCOS', 'KFNL', 'KGJT', 'KASE', 'KEGE'];
const AIRCRAFT = ['Cessna 172S', 'Cirrus SR22', 'Beechcraft Bonanza', 'Cessna 208B Caravan', 'Piper PA-28'];
const MINUTE_MS = 60_000;

const pad = (i: number) => String(i).padStart(5, '0');
/** A registration for each job, N and five digits, the first not a nought. */
const tailOf = (i: number) => `N${10_000 + (i % 90_000)}`;

function accountOf(store: Store, id: string): Account {
  const account = store.accountById(id);
  if (!account) throw new Error(`The grower needs the demo seed: ${id} is missing.`);
  return account;
}

function jobOf(store: Store, id: string): JobRecord {
  const job = store.state.jobs.find((j) => j.id === id);
  if (!job) throw new Error(`The grower needs the demo seed: ${id} is missing.`);
  return job;
}

/** Open jobs the operator posts, a minute apart, each alerting the mechanics in its reach. */
function growOpenJobs(store: Store, count: number, start: Date): void {
  const operator = accountOf(store, GROWN.operator);
  const base = accountOf(store, GROWN.mechanic).mechanic!.homeBasePoint;
  for (let i = 0; i < count; i += 1) {
    const at = new Date(start.getTime() - (count - i) * MINUTE_MS);
    const body = {
      ...JOB_FORM,
      tailNumber: tailOf(i),
      airportCode: AIRPORTS[i % AIRPORTS.length]!,
      aircraftMakeModel: AIRCRAFT[i % AIRCRAFT.length]!,
      issueDescription: `Grown job ${i}: oil pressure reads low after start.`,
    };
    const job = postedJob(body, operator, at, base, store.deskAdmin.pricing);
    store.state.jobs.push(job);
    jobDesk(store, job);
    alertMechanics(store, job);
  }
}

/** A conversation on the chat job, the operator and the mechanic taking turns. */
function growChat(store: Store, count: number, start: Date): void {
  const job = jobOf(store, GROWN.chatJob);
  const sides = [accountOf(store, job.postedBy), accountOf(store, job.mechanicId!)];
  for (let i = 0; i < count; i += 1) {
    const sender = sides[i % 2]!;
    job.messages.push({
      id: `msg-grown-${pad(i)}`,
      senderId: sender.id,
      senderRole: sender.role,
      senderName: sender.fullName,
      body: `Message ${i}: the part is on its way, expected by the afternoon freight run.`,
      at: new Date(start.getTime() - (count - i) * 1000).toISOString(),
    });
  }
}

/** Photos on the photo job, uploaded and confirmed, small bands of colour each. */
function growPhotos(store: Store, count: number, start: Date): void {
  const job = jobOf(store, GROWN.photoJob);
  const operator = accountOf(store, job.postedBy);
  const photos = sideOf(store, job).photos;
  const shades: [number, number, number][] = [
    [120, 140, 160],
    [170, 150, 110],
    [90, 130, 100],
  ];
  // Three images, each kept once, that the photos take in turn.
  const files = shades.map((rgb, i) =>
    keepPhotoFile(store, `photo-grown-shade-${i}`, {
      contentType: 'image/png',
      bytes: bandedPng(48, 36, rgb),
    }),
  );
  for (let i = 0; i < count; i += 1) {
    const photo: PhotoRecord = {
      id: `photo-grown-${pad(i)}`,
      file: files[i % files.length]!,
      contentType: 'image/png',
      caption: i % 3 === 0 ? `Panel ${i}` : null,
      uploadedBy: operator.id,
      uploadedByName: operator.fullName,
      uploadedByRole: 'OPERATOR',
      at: new Date(start.getTime() - (count - i) * 1000).toISOString(),
      confirmed: true,
      uploadToken: '',
    };
    photos.push(photo);
  }
}

/**
 * Mechanics who applied; six in ten approved, two pending, one rejected, one suspended, and every
 * hundredth giving the number of the one before.
 */
function growMechanics(store: Store, count: number, start: Date): Account[] {
  const grown: Account[] = [];
  for (let i = 0; i < count; i += 1) {
    const first = FIRST_NAMES[i % FIRST_NAMES.length]!;
    const last = LAST_NAMES[Math.floor(i / FIRST_NAMES.length) % LAST_NAMES.length]!;
    const number = i % 100 === 99 ? 5_000_000 + i - 1 : 5_000_000 + i;
    const body = {
      fullName: `${first} ${last} ${pad(i)}`,
      phone: `303 555 ${pad(i).slice(1)}`,
      email: `grown.${pad(i)}@quorvel.test`,
      password: SEED_PASSWORD,
      certificateNumber: String(number),
      ratings: 'Airframe, Powerplant',
      homeBaseAirport: AIRPORTS[i % AIRPORTS.length]!,
      serviceRadius: '100',
      yearsExperience: String(1 + (i % 30)),
      isIA: i % 7 === 0,
      iaExpiresAt: '',
      insuranceCarrier: 'Avemco',
      insurancePolicyNumber: `P-${pad(i)}`,
      insuranceExpiresAt: '2027-06-30',
      insuranceNotes: '',
      deviceLabel: 'grower',
    };
    const applied = new Date(start.getTime() - (count - i) * MINUTE_MS);
    const account = mechanicAccount(body, applied, sharedPasswordHash);
    const mechanic = account.mechanic!;
    const kind = i % 10;
    if (kind < 6 || kind === 9)
      Object.assign(mechanic, { verificationStatus: 'VERIFIED', idVerification: 'VERIFIED' });
    if (kind === 8) mechanic.verificationStatus = 'REJECTED';
    if (kind === 9) mechanic.isSuspended = true;
    store.state.accounts.push(account);
    mechanicDesk(store, account);
    grown.push(account);
  }
  return grown;
}

/**
 * Jobs closed out, an hour apart: every other one for the operator, every tenth by the seeded
 * mechanic and the rest by the grown ones (or the seeded one alone), two in three reviewed.
 */
function growClosedJobs(store: Store, count: number, start: Date, mechanics: readonly Account[]): void {
  const operator = accountOf(store, GROWN.operator);
  const seeded = accountOf(store, GROWN.mechanic);
  for (let i = 0; i < count; i += 1) {
    const mechanic = i % 10 === 0 || mechanics.length === 0 ? seeded : mechanics[i % mechanics.length]!;
    const aircraft = AIRCRAFT[i % AIRCRAFT.length]!;
    const closedAt = new Date(start.getTime() - (count - i) * 60 * MINUTE_MS).toISOString();
    const job: ClosedJob = {
      jobId: `job-grown-closed-${pad(i)}`,
      closedAt,
      tail: tailOf(i),
      airport: AIRPORTS[i % AIRPORTS.length]!,
      inspectionType: i % 4 === 0 ? 'ANNUAL' : null,
      operatorId: i % 2 === 0 ? operator.id : null,
      operatorName: i % 2 === 0 ? operator.fullName : 'Rocky Mountain Charter',
      mechanicId: mechanic.id,
      mechanicName: mechanic.fullName,
      priceCents: i % 13 === 0 ? null : 20_000 + (i % 50) * 1_000,
      partsCents: (i % 5) * 1_500,
      payment: i % 11 === 0 ? 'UNPAID' : 'PAID',
      heldCents: 0,
      review: i % 3 === 2 ? null : { rating: 3 + (i % 3), comment: '', at: closedAt },
      promotionPct: 0,
      // Matched the day it was closed out, by a mechanic on the first level.
      ...feesAtMatch(store.deskAdmin.pricing, aircraft, 'CERTIFIED', closedAt),
    };
    store.state.pastJobs.push(job);
  }
}

/** Desk actions on grown mechanics (or the seeded one), as the desk's notes leave them. */
function growAudit(store: Store, count: number, mechanics: readonly Account[]): void {
  const desk = accountOf(store, GROWN.desk);
  const seeded = accountOf(store, GROWN.mechanic);
  for (let i = 0; i < count; i += 1) {
    const mechanic = mechanics.length === 0 ? seeded : mechanics[i % mechanics.length]!;
    auditDeskAction(store, desk, { type: 'MECHANIC', mechanic }, 'Note added', `Note ${i} on the file.`);
  }
}

/** Adds the counts of records to the demo seed's model, dated before the service's clock. */
export function grow(store: Store, growth: Growth): void {
  const start = store.now();
  growOpenJobs(store, growth.openJobs, start);
  growChat(store, growth.chatMessages, start);
  growPhotos(store, growth.photos, start);
  const mechanics = growMechanics(store, growth.mechanics, start);
  growClosedJobs(store, growth.closedJobs, start, mechanics);
  growAudit(store, growth.auditEntries, mechanics);
}
