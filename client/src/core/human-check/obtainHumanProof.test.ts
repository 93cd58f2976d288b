import { describe, expect, it, vi } from 'vitest';
import { setPhoneRuntime, type PhoneRuntime } from '../../native/phoneRuntime';
import type { Platform } from '../device/platform';
import { obtainHumanProof, type HumanProofOverrides } from './obtainHumanProof';
import type { AppAttestPlugin, PlayIntegrityPlugin } from './phonePlugins';
import { APP_ATTEST_KEY_ID_KEY, type HumanCheckRequest } from './request';

const site = 'http://127.0.0.1:47801';
const body = '{"jobId":"j1"}';

function request(layers: string[], cloudProjectNumber?: string): HumanCheckRequest {
  return { action: 'accept_job', layers, cloudProjectNumber };
}

function appAttest(supported = true): AppAttestPlugin & { [k: string]: ReturnType<typeof vi.fn> } {
  let keys = 0;
  return {
    isSupported: vi.fn(async () => ({ supported })),
    generateKey: vi.fn(async () => ({ keyId: `key-${++keys}` })),
    attestKey: vi.fn(async () => ({ attestation: 'attestation' })),
    generateAssertion: vi.fn(async () => ({ assertion: 'assertion' })),
  };
}

function json(status: number, value: unknown): Response {
  return new Response(JSON.stringify(value), { status, headers: { 'Content-Type': 'application/json' } });
}

function attestService(challengeStatus = 200, keysStatus = 201) {
  return vi.fn(async (url: string | URL | Request, _init?: RequestInit) =>
    String(url).endsWith('/challenge')
      ? json(challengeStatus, { data: { challenge: 'c-1' } })
      : json(keysStatus, { data: {} }),
  );
}

function on(platform: Platform, overrides: HumanProofOverrides = {}): HumanProofOverrides {
  return { platform: () => platform, dialog: vi.fn(async () => 'tok'), ...overrides };
}

describe('obtainHumanProof', () => {
  it.each<[string, Platform, string[], string | undefined, string | null, boolean]>([
    ['the human check inside the shell', 'windows', ['turnstile'], undefined, 'ts:tok', true],
    ['the human check in a browser', 'browser', ['app_attest', 'turnstile'], undefined, 'ts:tok', true],
    ['nothing for App Attest alone on a desktop', 'mac', ['app_attest'], undefined, null, false],
    ['nothing for no layers', 'windows', [], undefined, null, false],
    [
      'the human check when Play Integrity has no project number',
      'android',
      ['play_integrity', 'turnstile'],
      undefined,
      'ts:tok',
      true,
    ],
  ])('gives %s', async (_name, platform, layers, project, proof, dialogShown) => {
    const overrides = on(platform, { playIntegrity: { token: vi.fn(async () => ({ token: 'pi-tok' })) } });
    expect(await obtainHumanProof(request(layers, project), site, body, overrides)).toBe(proof);
    expect(overrides.dialog).toHaveBeenCalledTimes(dialogShown ? 1 : 0);
    if (dialogShown) expect(overrides.dialog).toHaveBeenCalledWith('accept_job', site);
  });

  it('gives null when the human check ends without a token or fails', async () => {
    expect(
      await obtainHumanProof(request(['turnstile']), site, body, on('windows', { dialog: async () => null })),
    ).toBeNull();
    const failing = on('windows', { dialog: async () => Promise.reject(new Error('gone')) });
    expect(await obtainHumanProof(request(['turnstile']), site, body, failing)).toBeNull();
  });

  it('asks Play Integrity with the project number and the request hash on Android', async () => {
    const playIntegrity: PlayIntegrityPlugin = { token: vi.fn(async () => ({ token: 'pi-tok' })) };
    const overrides = on('android', { playIntegrity });
    expect(
      await obtainHumanProof(request(['play_integrity', 'turnstile'], '1234'), site, body, overrides),
    ).toBe('pi:pi-tok');
    expect(playIntegrity.token).toHaveBeenCalledWith({
      cloudProjectNumber: '1234',
      requestHash: expect.stringMatching(/^[A-Za-z0-9_-]{43}$/),
    });
    expect(overrides.dialog).not.toHaveBeenCalled();
  });

  it.each([
    ['refuses', async () => Promise.reject(new Error('no play services'))],
    ['gives an empty token', async () => ({ token: '' })],
  ])('falls back to the human check when Play Integrity %s', async (_name, token) => {
    const overrides = on('android', { playIntegrity: { token: vi.fn(token) } });
    expect(
      await obtainHumanProof(request(['play_integrity', 'turnstile'], '1234'), site, body, overrides),
    ).toBe('ts:tok');
  });

  it('shows the human check on an iPhone without App Attest support', async () => {
    const overrides = on('ios', { appAttest: appAttest(false), fetchFn: attestService() });
    expect(await obtainHumanProof(request(['app_attest', 'turnstile']), site, body, overrides)).toBe(
      'ts:tok',
    );
  });

  it('registers the App Attest key once and later only makes assertions, until the key id is wiped', async () => {
    const plugin = appAttest();
    const fetchFn = attestService();
    const overrides = on('ios', { appAttest: plugin, fetchFn, storage: localStorage });

    expect(await obtainHumanProof(request(['app_attest']), site, body, overrides)).toBe('aa:key-1:assertion');
    expect(fetchFn.mock.calls.map(([url]) => String(url))).toEqual([
      `${site}/api/v1/app-attest/challenge`,
      `${site}/api/v1/app-attest/keys`,
    ]);
    expect(fetchFn.mock.calls[0][1]).toBeUndefined();
    const post = fetchFn.mock.calls[1][1] as RequestInit;
    expect(post.method).toBe('POST');
    expect(post.headers).toEqual({ 'Content-Type': 'application/json' });
    expect(JSON.parse(post.body as string)).toEqual({
      keyId: 'key-1',
      attestation: 'attestation',
      challenge: 'c-1',
    });
    expect(plugin.attestKey).toHaveBeenCalledWith({
      keyId: 'key-1',
      clientDataHash: 'pvfvR+6NyEr5BWowUd3DAvGVgalut+EvUQ/fVQMmo5k=',
    });
    expect(plugin.generateAssertion).toHaveBeenCalledWith({
      keyId: 'key-1',
      clientDataHash: 'JoMAVgmI722X5jEapSgiAvt/LOj92rpSo17VsDfkz/A=',
    });
    expect(localStorage.getItem(APP_ATTEST_KEY_ID_KEY)).toBe('key-1');

    expect(await obtainHumanProof(request(['app_attest']), site, body, overrides)).toBe('aa:key-1:assertion');
    expect(fetchFn).toHaveBeenCalledTimes(2);
    expect(plugin.generateKey).toHaveBeenCalledTimes(1);

    localStorage.removeItem(APP_ATTEST_KEY_ID_KEY);
    expect(await obtainHumanProof(request(['app_attest']), site, body, overrides)).toBe('aa:key-2:assertion');
  });

  it.each([
    ['the challenge is refused', 503, 201],
    ['the attestation is refused', 200, 400],
  ])('stores no key and goes on to the human check when %s', async (_name, challengeStatus, keysStatus) => {
    const overrides = on('ios', {
      appAttest: appAttest(),
      fetchFn: attestService(challengeStatus, keysStatus),
      storage: localStorage,
    });
    expect(await obtainHumanProof(request(['app_attest', 'turnstile']), site, body, overrides)).toBe(
      'ts:tok',
    );
    expect(localStorage.getItem(APP_ATTEST_KEY_ID_KEY)).toBeNull();
  });

  it('takes the attestation plugins from the phone runtime', async () => {
    const plugin = appAttest();
    const restore = setPhoneRuntime({
      isNativePlatform: () => true,
      getPlatform: () => 'ios',
      loadPlugin: (async (name: string) =>
        name === 'AppAttest' ? plugin : undefined) as PhoneRuntime['loadPlugin'],
    });
    try {
      const overrides = { fetchFn: attestService(), dialog: vi.fn(async () => 'tok') };
      expect(await obtainHumanProof(request(['app_attest', 'turnstile']), site, body, overrides)).toBe(
        'aa:key-1:assertion',
      );
      expect(overrides.dialog).not.toHaveBeenCalled();
    } finally {
      restore();
    }
  });

  it('swallows a network failure of the attestation and gives null without other layers', async () => {
    const fetchFn = vi.fn(async () => Promise.reject(new TypeError('Failed to fetch')));
    const overrides = on('ios', { appAttest: appAttest(), fetchFn });
    expect(await obtainHumanProof(request(['app_attest']), site, body, overrides)).toBeNull();
  });
});
