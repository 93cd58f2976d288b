import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { FakePageGeolocation, FakePhoneGeolocation, rawPosition } from '../../../test/fakeGeolocation';
import { endLiveShareOnSignOut, liveShareSnapshot } from '../../core/location/liveShare';
import { isLocationSharingOn, setLocationSharing } from '../../core/location/sharingPreference';
import { clientFixture } from '../../../test/fixtures';
import { dataResponse, errorResponse, fakeFetch, type RecordedRequest } from '../../../test/fakeFetch';
import { positionSink, startSharingAfterEnRoute, type PositionApi } from './positionSink';
import { ShareLocationPanel } from './ShareLocationPanel';

function fakeApi(token: string | null = 'token-a') {
  let current = token;
  const api = {
    sharePosition: vi.fn(async () => undefined),
    stopSharingPosition: vi.fn(async () => undefined),
    tokens: { get: () => current },
  } satisfies PositionApi;
  return {
    api,
    signIn(next: string | null) {
      current = next;
    },
  };
}

const fix = { latitude: 1, longitude: 2, accuracyM: 5, at: '2026-06-01T12:00:00.000Z' };

describe('positionSink', () => {
  it('takes the service client itself', () => {
    const asPositionApi = (api: ApiClient): PositionApi => api;
    expect(asPositionApi).toBeTypeOf('function');
  });

  it.each([
    ['conflict', 409, true],
    ['forbidden', 403, true],
    ['not_found', 404, true],
    ['internal', 401, true],
    ['offline', 0, false],
    ['rate_limited', 429, false],
    ['internal', 500, false],
  ])('a failure %s (%d) finishes the sharing: %s', (code, status, finished) => {
    expect(positionSink(fakeApi().api).isFinished(new ApiError(code, null, status))).toBe(finished);
  });

  it('is not finished by anything but the service error', () => {
    expect(positionSink(fakeApi().api).isFinished(new Error('conflict'))).toBe(false);
  });

  it('sends and clears through the service while the session lasts', async () => {
    const { api } = fakeApi();
    const sink = positionSink(api);
    await sink.send('job-1', fix);
    await sink.clear('job-1');
    expect(api.sharePosition).toHaveBeenCalledWith('job-1', fix);
    expect(api.stopSharingPosition).toHaveBeenCalledWith('job-1');
  });

  it.each([
    ['after a sign-out', null],
    ['under another account', 'token-b'],
  ])('sends and clears nothing %s, and reads that as the end', async (_name, next) => {
    const { api, signIn } = fakeApi();
    const sink = positionSink(api);
    signIn(next);
    const failure = await sink.send('job-1', fix).catch((error: unknown) => error);
    expect(sink.isFinished(failure)).toBe(true);
    await sink.clear('job-1');
    expect(api.stopSharingPosition).not.toHaveBeenCalled();
    expect(api.sharePosition).not.toHaveBeenCalled();
  });
});

/** A fake page geolocation for every test of the block; after each, sharing ends and timers are real. */
function pageGeolocationPerTest(): () => FakePageGeolocation {
  let page: FakePageGeolocation;
  let uninstall: () => void;
  beforeEach(() => {
    page = new FakePageGeolocation();
    uninstall = page.install();
  });
  afterEach(async () => {
    await act(() => endLiveShareOnSignOut());
    uninstall();
    vi.useRealTimers();
  });
  return () => page;
}

describe('every sign-out door', () => {
  const page = pageGeolocationPerTest();

  const authorization = (request: RecordedRequest) =>
    request.headers.find(([name]) => name === 'Authorization')?.[1] ?? null;
  const isClear = (request: RecordedRequest) =>
    request.method === 'DELETE' && request.url.endsWith('/jobs/job-1/position');

  it.each([
    ['log out', (api: ApiClient) => api.signOut(), 'DELETE /auth/session'],
    ['sign out everywhere', (api: ApiClient) => api.signOutEverywhere(), 'DELETE /me/devices'],
    ['account deletion', (api: ApiClient) => api.deleteAccount('pw'), 'POST /me/deletion'],
    ['a 401', (api: ApiClient) => api.me().catch(() => undefined), 'GET /me'],
  ])('%s clears the live position under the old token, then the token goes', async (_door, door, ending) => {
    const { fetch, calls } = fakeFetch((request) =>
      request.method === 'GET' && request.url.endsWith('/me')
        ? errorResponse(401, 'unauthorized', 'Expired.')
        : dataResponse(request.url.endsWith('/me/deletion') ? { message: 'Your account is closed.' } : null),
    );
    const { api, tokens } = clientFixture(fetch);
    api.listenToSession({ beforeSessionEnds: endLiveShareOnSignOut });
    const started = startSharingAfterEnRoute(api, 'job-1');
    page().emit(rawPosition(1, 2, 5));
    expect(await started).toBe(true);

    await door(api);

    const said = calls.map((request) => `${request.method} ${new URL(request.url).pathname.slice(7)}`);
    const clear = calls.findIndex(isClear);
    expect(clear).toBeGreaterThan(-1);
    expect(authorization(calls[clear])).toBe('Bearer tok-1');
    // Before the request that ends the session; after a 401, after the request that met it.
    const ended = said.indexOf(ending);
    if (ending === 'GET /me') expect(ended).toBeLessThan(clear);
    else expect(ended).toBeGreaterThan(clear);
    expect(tokens.get()).toBeNull();
    expect(liveShareSnapshot()).toEqual({ jobId: null, lastSentAt: null, problem: null });
    expect(page().live).toHaveLength(0);
  });

  it('a refused deletion leaves the user signed in', async () => {
    const { fetch } = fakeFetch((request) =>
      request.url.endsWith('/me/deletion')
        ? errorResponse(403, 'forbidden', 'Wrong password.')
        : dataResponse(null),
    );
    const { api, tokens } = clientFixture(fetch);
    await expect(api.deleteAccount('pw')).rejects.toMatchObject({ code: 'forbidden' });
    expect(tokens.get()).toBe('tok-1');
  });
});

describe('ShareLocationPanel', () => {
  const page = pageGeolocationPerTest();

  it('starts sharing, shows when the last fix went, and stops', async () => {
    const { api } = fakeApi();
    const { container } = render(<ShareLocationPanel api={api} jobId="job-1" />);
    expect(screen.getByText('Show the operator how far out you are')).toBeInTheDocument();
    expect(
      screen.getByText(
        'Only they and dispatch see it, only until you start work. Nothing is kept afterwards.',
      ),
    ).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Share my location' }));
    // It keeps the focus while it starts, announced busy, and a second press does nothing.
    const starting = screen.getByRole('button', { name: 'Starting…' });
    expect(starting).not.toBeDisabled();
    expect(starting).toHaveAttribute('aria-disabled', 'true');
    expect(starting).toHaveAttribute('aria-busy', 'true');
    await act(async () => page().emit(rawPosition(1, 2, 5)));
    expect(container.firstElementChild).toHaveClass('share', 'on');
    expect(screen.getByText('Sharing your location with the operator')).toBeInTheDocument();
    expect(
      screen.getByText('Sent just now. Keep the app open while you drive; it stops when you start work.'),
    ).toBeInTheDocument();
    expect(isLocationSharingOn()).toBe(true);
    expect(api.sharePosition).toHaveBeenCalledTimes(1);

    await userEvent.click(screen.getByRole('button', { name: 'Stop' }));
    expect(isLocationSharingOn()).toBe(false);
    expect(api.stopSharingPosition).toHaveBeenCalledWith('job-1');
    expect(page().live).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Share my location' })).toBeEnabled();
  });

  it('shows "Finding you…" until a fix is sent, and the age of the last one every 5 s', async () => {
    vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
    const { api } = fakeApi();
    render(<ShareLocationPanel api={api} jobId="job-1" />);
    await act(async () => {
      const started = startSharingAfterEnRoute(api, 'job-1');
      page().emit(rawPosition(1, 2, 5));
      await started;
    });
    expect(screen.getByText(/^Sent just now/)).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(95_000));
    expect(screen.getByText(/^Sent 2 min ago/)).toBeInTheDocument();
  });

  it('resumes a remembered share when it mounts and survives being unmounted', async () => {
    setLocationSharing(true);
    const { api } = fakeApi();
    const first = render(<ShareLocationPanel api={api} jobId="job-7" />);
    await act(async () => page().emit(rawPosition(1, 2, 5)));
    expect(liveShareSnapshot().jobId).toBe('job-7');
    expect(screen.getByText('Sharing your location with the operator')).toBeInTheDocument();
    first.unmount();
    render(<ShareLocationPanel api={api} jobId="job-7" />);
    expect(page().watches.size).toBe(1);
    expect(page().live).toHaveLength(1);
    expect(screen.getByText(/^Sent just now/)).toBeInTheDocument();
  });

  it('explains a refused location and offers the settings on a phone', async () => {
    const phone = new FakePhoneGeolocation();
    phone.permission = 'denied';
    const installed = phone.install();
    const { api } = fakeApi();
    render(<ShareLocationPanel api={api} jobId="job-1" />);
    await userEvent.click(screen.getByRole('button', { name: 'Share my location' }));
    expect(screen.getByRole('alert')).toHaveTextContent(
      "Location is off for Quorvel, so the operator can't see you coming. Turn it on: Settings, Quorvel, Location, While Using the App.",
    );
    await userEvent.click(screen.getByRole('button', { name: 'Open Settings' }));
    expect(installed.assign).toHaveBeenCalledWith('app-settings:');
    expect(isLocationSharingOn()).toBe(false);
    installed.restore();
  });

  it('shows the refusal of a browser without the settings button', async () => {
    const { api } = fakeApi();
    render(<ShareLocationPanel api={api} jobId="job-1" />);
    await userEvent.click(screen.getByRole('button', { name: 'Share my location' }));
    await act(async () => page().fail(1));
    expect(screen.getByRole('alert')).toHaveTextContent('Location was not allowed on this device.');
    expect(screen.queryByRole('button', { name: 'Open Settings' })).toBeNull();
  });

  it('tells a position the device could not find once: not again when the page already says it', async () => {
    const { api } = fakeApi();
    const noFix =
      "This device could not find its location. Starting work needs your location, once, to show the operator you're at the aircraft.";
    const panel = (said: string | null) => <ShareLocationPanel api={api} jobId="job-1" said={said} />;
    const { rerender } = render(panel(noFix));
    await userEvent.click(screen.getByRole('button', { name: 'Share my location' }));
    await act(async () => page().fail(2));
    expect(screen.queryByRole('alert')).toBeNull();
    rerender(panel(null));
    expect(screen.getByRole('alert')).toHaveTextContent(/^This device could not find its location\.$/);
  });
});
