import type { Me, MechanicAccount } from '../src/core/api/records/account';
import type { Job, JobListItem } from '../src/core/api/records/job';
import { ApiClient, type FetchFn, type ProveHuman } from '../src/core/api/apiClient';
import { OfflineQueue, localQueueStore } from '../src/core/stores/offlineQueue';
import { ResponseCache } from '../src/core/stores/responseCache';
import { TokenStore } from '../src/core/stores/tokenStore';
import { wipeDevice } from '../src/core/stores/wipeDevice';
import { FakeStorage } from './fakeStorage';

export const TEST_BASE_URL = 'http://127.0.0.1:47801/api/v1';

export function meFixture(overrides: { email?: string; role?: string; tutorialSeen?: boolean } = {}): Me {
  return {
    user: {
      id: 'u-1',
      role: overrides.role ?? 'MECHANIC',
      email: overrides.email ?? 'mia@example.com',
      fullName: 'Mia Torres',
      tutorialSeen: overrides.tutorialSeen ?? true,
    },
    mechanic: null,
  };
}

/** A verified mechanic on duty, based and alerted at Centennial, unless told otherwise. */
export function mechanicMeFixture(fields: Partial<MechanicAccount> = {}): Me {
  return {
    ...meFixture(),
    mechanic: {
      isAvailable: true,
      isSuspended: false,
      verificationStatus: 'VERIFIED',
      idVerification: 'VERIFIED',
      homeBasePoint: { latitude: 39.5701, longitude: -104.8493 },
      alertBaseAirport: 'KAPA',
      alertBasePoint: { latitude: 39.5701, longitude: -104.8493 },
      ...fields,
    },
  };
}

/** An ApiClient wired as at boot, over a fake storage and the given fetch and clock. */
export function clientFixture(
  fetch: FetchFn,
  options: { token?: string | null; now?: () => number; proveHuman?: ProveHuman; withQueue?: boolean } = {},
) {
  const storage = new FakeStorage();
  const now = options.now ?? (() => Date.now());
  const tokens = new TokenStore(storage);
  if (options.token !== null) tokens.set(options.token ?? 'tok-1');
  const cache = new ResponseCache(storage, now);
  const queue = options.withQueue === false ? null : new OfflineQueue(localQueueStore(storage), now);
  const api = new ApiClient({
    baseUrl: TEST_BASE_URL,
    tokens,
    cache,
    fetchFn: fetch,
    queue,
    clearDevice: () => wipeDevice(storage),
    proveHuman: options.proveHuman ?? null,
  });
  return { api, storage, tokens, cache, queue };
}

/** One row of the board or of the user's jobs: a grounded aircraft at Centennial, open to all. */
export function jobListItemFixture(fields: Partial<JobListItem> = {}): JobListItem {
  return {
    id: 'job-1',
    tail: 'N512QV',
    status: 'SUBMITTED',
    urgency: 'GROUNDED_NOW',
    matchMode: 'FIRST',
    airport: 'KAPA',
    airportName: 'Centennial',
    aircraft: 'Cessna 172S',
    issue: 'Left magneto drop over 200 rpm on run-up.',
    postedAt: '2026-12-16T16:30:00.000Z',
    budgetCents: 60_000,
    miles: 0,
    lat: 39.5701,
    lng: -104.8493,
    ...fields,
  };
}

/** One job as the job page reads it, matching jobListItemFixture. */
export function jobFixture(fields: Partial<Job> = {}): Job {
  return {
    id: 'job-1',
    tail: 'N512QV',
    status: 'SUBMITTED',
    viewerRole: null,
    matchMode: 'FIRST',
    urgency: 'GROUNDED_NOW',
    airport: 'KAPA',
    airportName: 'Centennial',
    aircraft: 'Cessna 172S',
    issue: 'Left magneto drop over 200 rpm on run-up.',
    certs: 'Powerplant',
    postedAt: '2026-12-16T16:30:00.000Z',
    budgetCents: 60_000,
    messages: [],
    timeline: [],
    ...fields,
  };
}

const PICTURE_HEADS: Record<'image/png' | 'image/jpeg', number[]> = {
  'image/png': [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
  'image/jpeg': [0xff, 0xd8, 0xff, 0xe0],
};

/** A file that starts as a real picture of the type does, as photo uploads check; the rest is filler. */
export function pictureFile(type: 'image/png' | 'image/jpeg', name = 'photo', filler = 4): File {
  return new File([new Uint8Array([...PICTURE_HEADS[type], ...new Array<number>(filler).fill(0)])], name, {
    type,
  });
}
