// What the fake keeps about one job beside its record: the timeline of its moves, its photos and
// the uploads under way, problem reports, how far each side has read the conversation, and the
// mechanic's shared position and arrival. They live in the store (`Store.jobSides`), made on first
// use from the job's record and put back by the store's reset.
import { deflateSync, crc32 } from 'node:zlib';
import type { JobStatus } from '../../src/core/api/records/job';
import type { JobRecord } from './seed';
import type { JobSide, PhotoFile, PhotoRecord, Store, TimelineEvent } from './model';

/** A small PNG of one colour with a darker band, made on the spot (no image files to ship). */
export function bandedPng(width: number, height: number, rgb: [number, number, number]): Buffer {
  const chunk = (type: string, body: Buffer) => {
    const head = Buffer.alloc(4);
    head.writeUInt32BE(body.length);
    const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(typed) >>> 0);
    return Buffer.concat([head, typed, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.writeUInt8(8, 8); // bit depth
  header.writeUInt8(2, 9); // truecolour
  const rows: Buffer[] = [];
  for (let y = 0; y < height; y++) {
    const row = Buffer.alloc(1 + width * 3);
    const shade = y > height * 0.6 && y < height * 0.75 ? 0.6 : 1;
    for (let x = 0; x < width; x++) {
      row[1 + x * 3] = Math.round(rgb[0] * shade);
      row[2 + x * 3] = Math.round(rgb[1] * shade);
      row[3 + x * 3] = Math.round(rgb[2] * shade);
    }
    rows.push(row);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export const dataAddress = (type: string, bytes: Buffer): string =>
  `data:${type};base64,${bytes.toString('base64')}`;

/** Keeps a photo's bytes apart from its record; gives the key the record names them by. */
export function keepPhotoFile(store: Store, key: string, file: PhotoFile): string {
  store.photoFiles.set(key, file);
  return key;
}

/** The photos a seeded job under way starts with: two the operator took. */
function seededPhotos(store: Store, job: JobRecord): PhotoRecord[] {
  if (job.status === 'SUBMITTED') return [];
  const photo = (id: string, caption: string | null, rgb: [number, number, number]): PhotoRecord => ({
    id,
    file: keepPhotoFile(store, id, { contentType: 'image/png', bytes: bandedPng(96, 72, rgb) }),
    contentType: 'image/png',
    caption,
    uploadedBy: job.postedBy,
    uploadedByName: 'Omar Haddad',
    uploadedByRole: 'OPERATOR',
    at: job.postedAt,
    confirmed: true,
    uploadToken: '',
  });
  return [
    photo(`${job.id}-photo-1`, 'Alternator and belt', [120, 140, 160]),
    photo(`${job.id}-photo-2`, null, [170, 150, 110]),
  ];
}

/** The statuses a job passes through on its way to completion, in order. */
const ROAD: readonly JobStatus[] = ['SUBMITTED', 'MATCHED', 'EN_ROUTE', 'IN_PROGRESS', 'COMPLETE'];

/** The timeline a job starts with: a job seeded further down its road has passed every status before its own. */
function startingTimeline(job: JobRecord): JobSide['timeline'] {
  const road = ROAD.slice(0, Math.max(1, ROAD.indexOf(job.status) + 1));
  return road.map((status, i) => ({ id: `${job.id}-t${i}`, status, note: null, at: job.postedAt }));
}

export function sideOf(store: Store, job: JobRecord): JobSide {
  let side = store.jobSides.get(job.id);
  if (!side) {
    side = {
      timeline: startingTimeline(job),
      photos: seededPhotos(store, job),
      incidents: [],
      seen: { operator: null, mechanic: null },
      position: null,
      etaAt: null,
      blocked: false,
    };
    store.jobSides.set(job.id, side);
  }
  return side;
}

/**
 * The job's timeline as it stands, without keeping side records for a job that has none yet: a
 * reader over every job gets the same answer whichever of them were opened before.
 */
export const timelineOf = (store: Store, job: JobRecord): JobSide['timeline'] =>
  store.jobSides.get(job.id)?.timeline ?? startingTimeline(job);

/** Records a move of the job in its timeline; a position shared on the way ends with the trip. */
export function recordMove(store: Store, job: JobRecord, note: string | null = null): void {
  const side = sideOf(store, job);
  const at = store.now().toISOString();
  side.timeline.push({ id: `${job.id}-t${side.timeline.length}`, status: job.status, note, at });
  if (job.status !== 'EN_ROUTE') {
    side.position = null;
    side.etaToldOnTheWay = false;
  }
}

/** Records an event of the job (a payment, a refund, a card hold) in its timeline. */
export function recordEvent(store: Store, job: JobRecord, event: TimelineEvent, note: string): void {
  const side = sideOf(store, job);
  const at = store.now().toISOString();
  side.timeline.push({ id: `${job.id}-t${side.timeline.length}`, status: event, note, at });
}
