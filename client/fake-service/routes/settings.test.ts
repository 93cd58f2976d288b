// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { SEED_PASSWORD } from '../state/seed';
import { startFakeService, type FakeService } from '../http/server';
import { ADMIN, type CallOptions, callService, DEVELOPER, MECHANIC, OPERATOR } from '../testing/testCalls';
import { totpCode } from '../state/totp';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const API = '/api/v1';

let service: FakeService;
let clock = NOW.getTime();

beforeAll(async () => {
  service = await startFakeService({ port: 0, now: () => new Date(clock) });
});
afterAll(() => service.stop());
beforeEach(() => {
  clock = NOW.getTime();
  service.reset();
});

const call = (method: string, path: string, options?: CallOptions) =>
  callService(service, method, API + path, options);

async function signIn(email: string, deviceLabel = 'Quorvel on Linux', code?: string) {
  const first = await call('POST', '/auth/session', {
    body: { email, password: SEED_PASSWORD, deviceLabel },
  });
  if (!first.body.data.mfaRequired) return first.body.data.token as string;
  const second = await call('POST', '/auth/session/mfa', {
    body: { challengeToken: first.body.data.challengeToken, code, deviceLabel },
  });
  return second.body.data?.token as string | undefined;
}

describe('two-step set-up', () => {
  it('turns on with a code of the secret it gave, then signs in only with a fresh code', async () => {
    const token = await signIn(OPERATOR);
    const started = await call('POST', '/me/two-step', { token, body: { action: 'start' } });
    const { key, uri } = started.body.data.setup;
    expect(uri).toMatch(/^otpauth:\/\/totp\//);
    expect(uri).toContain(`secret=${key}`);

    const wrong = await call('POST', '/me/two-step', { token, body: { action: 'confirm', code: '000000' } });
    expect(wrong.status).toBe(400);
    const on = await call('POST', '/me/two-step', {
      token,
      body: { action: 'confirm', code: totpCode(key, clock) },
    });
    expect(on.body.data).toMatchObject({ enabled: true, backupCodesRemaining: 8 });
    expect(on.body.data.backupCodes).toHaveLength(8);
    expect(on.body.data.setup).toBeUndefined();

    expect(await signIn(OPERATOR, 'Phone', '123456')).toBeUndefined();
    clock += 5 * 60_000;
    expect(await signIn(OPERATOR, 'Phone', totpCode(key, clock))).toMatch(/^fake-/);
    // A recovery code works once.
    const recovery = on.body.data.backupCodes[0] as string;
    expect(await signIn(OPERATOR, 'Tablet', recovery)).toMatch(/^fake-/);
    expect(await signIn(OPERATOR, 'Tablet', recovery)).toBeUndefined();
  });

  it('needs a code to turn off, and a dispatch account cannot turn it off', async () => {
    const token = await signIn(OPERATOR);
    const { key } = (await call('POST', '/me/two-step', { token, body: { action: 'start' } })).body.data
      .setup;
    await call('POST', '/me/two-step', { token, body: { action: 'confirm', code: totpCode(key, clock) } });
    expect((await call('POST', '/me/two-step', { token, body: { action: 'disable' } })).status).toBe(400);
    const off = await call('POST', '/me/two-step', {
      token,
      body: { action: 'disable', code: totpCode(key, clock) },
    });
    expect(off.body.data).toMatchObject({ enabled: false, required: false });

    const admin = await signIn(ADMIN);
    const state = await call('GET', '/me/two-step', { token: admin });
    expect(state.body.data.required).toBe(true);
  });
});

describe('devices', () => {
  it('lists the sessions, marks this one, and signs another out for good', async () => {
    const here = await signIn(OPERATOR, 'Quorvel on Linux');
    const there = await signIn(OPERATOR, 'Quorvel on iPhone');
    const listed = (await call('GET', '/me/devices', { token: here })).body.data.devices;
    expect(listed.map((d: { label: string; current: boolean }) => [d.label, d.current])).toEqual([
      ['Quorvel on Linux', true],
      ['Quorvel on iPhone', false],
    ]);
    expect(JSON.stringify(listed)).not.toContain(there);
    const other = listed[1].id;
    expect((await call('DELETE', `/me/devices/${listed[0].id}`, { token: here })).status).toBe(409);
    expect((await call('DELETE', `/me/devices/${other}`, { token: here })).status).toBe(204);
    expect((await call('GET', '/me', { token: there })).status).toBe(401);
    const after = (await call('GET', '/me/devices', { token: here })).body.data.devices;
    expect(after.find((d: { id: string }) => d.id === other).revokedAt).toBe(NOW.toISOString());
  });
});

describe('profile, blocks and deletion', () => {
  it('refuses a distance that is not miles, and keeps only the visibility it was sent', async () => {
    const token = await signIn(MECHANIC);
    const refused = await call('PATCH', '/me', {
      token,
      body: { fullName: 'Mia Ortega', homeBaseAirport: 'KAPA', serviceRadius: 'far' },
    });
    expect(refused.body.error.details).toEqual({
      serviceRadius: 'Enter how far you travel in miles, such as 100mi.',
    });
    await call('PATCH', '/me', {
      token,
      body: { fullName: 'Mia Ortega', homeBaseAirport: 'kbjc', serviceRadius: '150mi' },
    });
    await call('PATCH', '/me', { token, body: { shows: { phone: false } } });
    const me = (await call('GET', '/me', { token })).body.data;
    expect(me.user.fullName).toBe('Mia Ortega');
    expect(me.mechanic).toMatchObject({ homeBaseAirport: 'KBJC', serviceRadius: 150 });
    expect(me.mechanic.shows).toMatchObject({ phone: false, lastName: true });
  });

  it('lifts a block once', async () => {
    const token = await signIn(MECHANIC);
    const [block] = (await call('GET', '/me/blocks', { token })).body.data.blocks;
    expect(block.name).toBe('Cole Brandt');
    expect((await call('DELETE', `/me/blocks/${block.id}`, { token })).status).toBe(204);
    expect((await call('DELETE', `/me/blocks/${block.id}`, { token })).status).toBe(404);
  });

  it('refuses to close an account with a job in progress, and closes one without', async () => {
    const mechanic = await signIn(MECHANIC);
    expect((await call('GET', '/me/deletion', { token: mechanic })).body.data).toEqual({
      allowed: false,
      reason: 'You have a job in progress. Finish it or ask dispatch to cancel it, then close the account.',
    });
    const developer = await signIn(DEVELOPER);
    expect((await call('GET', '/me/deletion', { token: developer })).body.data.allowed).toBe(true);
    const wrong = await call('POST', '/me/deletion', { token: developer, body: { password: 'nope' } });
    expect(wrong.status).toBe(403);
    const closed = await call('POST', '/me/deletion', {
      token: developer,
      body: { password: SEED_PASSWORD },
    });
    expect(closed.status).toBe(200);
    expect((await call('GET', '/me', { token: developer })).status).toBe(401);
  });
});
