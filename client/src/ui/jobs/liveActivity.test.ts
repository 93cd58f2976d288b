import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Job } from '../../core/api/records/job';
import type { Platform } from '../../core/device/platform';
import type { LiveActivityInput, LiveActivityPlugin } from './liveActivity';

const phone = vi.hoisted(() => ({
  platform: 'ios' as Platform,
  plugin: null as LiveActivityPlugin | null,
  loads: 0,
}));

vi.mock('../../core/alerts/phone', () => ({
  phonePlatform: () => phone.platform,
  loadPhonePlugin: async () => {
    phone.loads += 1;
    return phone.plugin;
  },
}));

type Listener = (event: { jobId: string; token?: string }) => void;

function fakePlugin(supported = true) {
  const listeners = new Map<string, Listener>();
  const plugin = {
    start: vi.fn(async () => {}),
    end: vi.fn(async () => {}),
    isSupported: vi.fn(async () => ({ supported })),
    addListener: vi.fn(async (event: string, listener: Listener) => {
      listeners.set(event, listener);
    }),
  };
  return { plugin, listeners };
}

function api() {
  return {
    followJobOnLockScreen: vi.fn(async () => undefined),
    stopFollowingJobOnLockScreen: vi.fn(async () => undefined),
  };
}

const job = {
  id: 'job-1',
  tail: 'N123QV',
  airport: 'KAPA',
  status: 'EN_ROUTE',
  viewerRole: 'OPERATOR',
  matchMode: null,
  etaAt: '2026-12-16T10:00:00.999Z',
  mechanic: { id: 'm1', fullName: 'Dana Reyes' },
  told: true,
} as unknown as Job;

const input: LiveActivityInput = {
  status: 'SUBMITTED',
  tailNumber: 'N123QV',
  airportCode: 'KAPA',
  matchMode: 'FIRST',
  etaAt: null,
  assignedMechanic: null,
  told: true,
};

let live: typeof import('./liveActivity');

beforeEach(async () => {
  vi.resetModules();
  phone.platform = 'ios';
  phone.plugin = null;
  phone.loads = 0;
  live = await import('./liveActivity');
});

describe('liveActivityState', () => {
  it.each<[string, Partial<LiveActivityInput>, string]>([
    ['first call, mechanics told', {}, 'Nearby mechanics have been told.'],
    ['first call, nobody reached', { told: false }, 'No mechanic reached yet. Dispatch can see your job.'],
    [
      'choosing, mechanics told',
      { matchMode: 'CHOOSE' },
      'Mechanics are answering. Open the app to choose one.',
    ],
    [
      'choosing, nobody reached',
      { matchMode: 'CHOOSE', told: false },
      'No mechanic reached yet. Dispatch can see your job.',
    ],
    ['first call, nothing said', { told: null }, 'Open to mechanics in range.'],
    ['complete', { status: 'COMPLETE' }, 'Open the app to read the summary and pay.'],
  ])("gives the operator's detail for %s", (_name, overrides, detail) => {
    expect(live.liveActivityState({ ...input, ...overrides }, 'operator').detail).toBe(detail);
  });

  it('takes the rest from the tracker, for the mechanic the detail too', () => {
    const state = live.liveActivityState(
      { ...input, status: 'IN_PROGRESS', assignedMechanic: { fullName: 'Dana Reyes' } },
      'mechanic',
    );
    expect(state).toEqual({
      at: 2,
      done: false,
      cancelled: false,
      headline: 'Working on N123QV',
      detail: "File the completion summary once the aircraft's logs are signed. That finishes the job.",
      etaEpoch: null,
    });
  });

  it.each<[LiveActivityInput['status'], string | null, number | null]>([
    ['MATCHED', '2026-12-16T10:00:00.999Z', 1_797_415_200],
    ['EN_ROUTE', '2026-12-16T10:00:00.000Z', 1_797_415_200],
    ['EN_ROUTE', null, null],
    ['IN_PROGRESS', '2026-12-16T10:00:00.000Z', null],
  ])('gives %s with the arrival %s the epoch %s', (status, eta, epoch) => {
    const state = live.liveActivityState({ ...input, status, etaAt: eta ? new Date(eta) : null }, 'mechanic');
    expect(state.etaEpoch).toBe(epoch);
  });
});

describe('liveActivityViewer', () => {
  it.each([
    ['OPERATOR', false, 'operator'],
    ['ADMIN', true, 'operator'],
    ['ADMIN', false, null],
    ['MECHANIC', false, 'mechanic'],
    [null, true, null],
  ])('%s posted by you %s reads %s', (viewerRole, postedByYou, viewer) => {
    expect(live.liveActivityViewer({ viewerRole, postedByYou } as Job)).toBe(viewer);
  });
});

describe('updateLiveActivity', () => {
  it('does nothing off the iPhone or without a viewer', async () => {
    phone.plugin = fakePlugin().plugin;
    phone.platform = 'android';
    await live.updateLiveActivity(api(), job);
    phone.platform = 'ios';
    await live.updateLiveActivity(api(), { ...job, viewerRole: null } as Job);
    await ((phone.platform = 'mac'), live.endAllLiveActivities());
    expect(phone.loads).toBe(0);
  });

  it('starts the activity and hands its token to the service, attaching listeners once per client', async () => {
    const { plugin, listeners } = fakePlugin();
    phone.plugin = plugin;
    const client = api();
    await live.updateLiveActivity(client, job);
    await live.updateLiveActivity(client, job);
    expect(plugin.start).toHaveBeenCalledTimes(2);
    expect(plugin.start).toHaveBeenLastCalledWith({
      jobId: 'job-1',
      tail: 'N123QV',
      airport: 'KAPA',
      state: expect.objectContaining({ etaEpoch: 1_797_415_200 }),
    });
    expect(plugin.addListener).toHaveBeenCalledTimes(2);
    listeners.get('token')?.({ jobId: 'job-1', token: 'apns-1' });
    listeners.get('ended')?.({ jobId: 'job-1' });
    expect(client.followJobOnLockScreen).toHaveBeenCalledWith('job-1', 'apns-1');
    expect(client.stopFollowingJobOnLockScreen).toHaveBeenCalledWith('job-1');

    await live.updateLiveActivity(api(), job);
    expect(plugin.addListener).toHaveBeenCalledTimes(4);
  });

  it('ends the activity of a finished job and starts nothing where activities are not supported', async () => {
    const { plugin } = fakePlugin(false);
    phone.plugin = plugin;
    await live.updateLiveActivity(api(), { ...job, status: 'COMPLETE' } as Job);
    expect(plugin.end).toHaveBeenCalledWith({
      jobId: 'job-1',
      state: expect.objectContaining({ detail: 'Open the app to read the summary and pay.', done: true }),
    });
    await live.updateLiveActivity(api(), job);
    expect(plugin.start).not.toHaveBeenCalled();
  });

  it('ignores every failure', async () => {
    const { plugin } = fakePlugin();
    plugin.start.mockRejectedValue(new Error('activities disabled'));
    phone.plugin = plugin;
    const client = api();
    client.followJobOnLockScreen.mockRejectedValue(new Error('offline'));
    await expect(live.updateLiveActivity(client, job)).resolves.toBeUndefined();
    plugin.end.mockRejectedValue(new Error('gone'));
    await expect(live.endAllLiveActivities()).resolves.toBeUndefined();
    expect(plugin.end).toHaveBeenCalledWith({});
  });
});
