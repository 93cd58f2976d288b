// @vitest-environment node
// The methods the signed-out pages call: sign-up, the mechanic's application, the password reset
// and the airport look-up of the application's home base.
import { describe, expect, it } from 'vitest';
import { APPLICATION_SENT_EMPTY } from '../state/accountForms';
import { SEED_PASSWORD } from '../state/seed';
import { APPLICATION_FORM } from '../testing/applicationForm';
import { callService } from '../testing/testCalls';
import { serviceForTests } from '../testing/testService';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const PASSWORD = APPLICATION_FORM.password;

const service = serviceForTests({ now: () => NOW });

const post = (path: string, body: unknown) => callService(service, 'POST', `/api/v1${path}`, { body });
const me = (token: string) => callService(service, 'GET', '/api/v1/me', { token });

const SIGN_UP = { fullName: 'Pat L', email: 'pat@example.test', password: PASSWORD, deviceLabel: 'L' };

const APPLICATION = APPLICATION_FORM;

describe("an operator's sign-up", () => {
  it('opens an account and a session: the token reads the new account', async () => {
    const answer = await post('/auth/signup', {
      fullName: 'Pat Lindqvist',
      email: ' Pat@Example.test ',
      password: PASSWORD,
      deviceLabel: 'Quorvel on Linux',
    });
    expect(answer.status).toBe(201);
    expect(answer.body.data.user).toMatchObject({ role: 'OPERATOR', email: 'pat@example.test' });
    const account = (await me(answer.body.data.token)).body.data;
    expect(account).toMatchObject({
      user: { fullName: 'Pat Lindqvist', tutorialSeen: false },
      mechanic: null,
    });
    // The new account signs in with what it signed up with.
    const again = await post('/auth/session', {
      email: 'pat@example.test',
      password: PASSWORD,
      deviceLabel: 'L',
    });
    expect(again.status).toBe(200);
  });

  it.each([
    ['nothing filled in', {}, ['fullName', 'email', 'password', 'deviceLabel']],
    ['an e-mail without a domain', { email: 'pat@' }, ['email']],
    ['an e-mail a seeded account uses, in other letters', { email: 'OMAR.operator@quorvel.test' }, ['email']],
    ['a password of 11 characters', { password: 'Hangar-four' }, ['password']],
    ['a password without a symbol', { password: 'Hangarfour2026' }, ['password']],
  ])('refuses %s, field by field', async (_name, change, fields) => {
    const seeded = service.state.accounts.length;
    const answer = await post(
      '/auth/signup',
      Object.keys(change).length ? { ...SIGN_UP, ...change } : change,
    );
    expect(answer.status).toBe(400);
    expect(answer.body.error.code).toBe('invalid_request');
    expect(Object.keys(answer.body.error.details).sort()).toEqual([...fields].sort());
    expect(service.state.accounts).toHaveLength(seeded);
  });

  it('words the e-mail errors for the form', async () => {
    const taken = await post('/auth/signup', { ...SIGN_UP, email: 'omar.operator@quorvel.test' });
    expect(taken.body.error.details).toEqual({
      email: 'An account already uses this email. Sign in, or reset your password.',
    });
    const bad = await post('/auth/signup', { ...SIGN_UP, email: 'x' });
    expect(bad.body.error.details).toEqual({ email: 'Enter a valid email.' });
  });
});

describe("a mechanic's application", () => {
  it('opens a mechanic account waiting for dispatch, off duty, based at the chosen airport', async () => {
    const answer = await post('/auth/signup/mechanic', APPLICATION);
    expect(answer.status).toBe(201);
    const account = (await me(answer.body.data.token)).body.data;
    expect(account.user).toMatchObject({ role: 'MECHANIC', fullName: 'Rae Okafor' });
    expect(account.mechanic).toMatchObject({
      verificationStatus: 'PENDING',
      idVerification: 'UNVERIFIED',
      isAvailable: false,
      homeBaseAirport: 'KBJC',
      homeBasePoint: { latitude: 39.9088, longitude: -105.1172 },
      serviceRadius: 150,
    });
    // The certificate number is the desk's to see, not part of the account's own answer.
    expect(JSON.stringify(account)).not.toContain('3456789');
    const stored = service.state.accounts.find((a) => a.email === APPLICATION.email);
    expect(stored?.application).toMatchObject({
      certificateNumber: '3456789',
      ratings: ['Airframe', 'Powerplant'],
    });
  });

  it.each([
    ['a password of 11 characters', { password: 'Hangar-four' }, ['password']],
    ['no rating', { ratings: '' }, ['ratings']],
    ['a rating that is none', { ratings: 'Airframe, Avionics' }, ['ratings']],
    ['an unknown home base', { homeBaseAirport: 'KXYZ' }, ['homeBaseAirport']],
    ['a distance not offered', { serviceRadius: '75 miles' }, ['serviceRadius']],
    ['negative years', { yearsExperience: '-1' }, ['yearsExperience']],
    ['a short phone number', { phone: '555-0142' }, ['phone']],
    ['no certificate number', { certificateNumber: ' ' }, ['certificateNumber']],
    ['an IA answer that is text', { isIA: 'yes' }, ['isIA']],
    [
      'an empty form',
      Object.fromEntries(Object.keys(APPLICATION).map((k) => [k, k === 'isIA' ? false : ''])),
      Object.keys(APPLICATION).filter(
        (k) => k !== 'isIA' && !(APPLICATION_SENT_EMPTY as readonly string[]).includes(k),
      ),
    ],
  ])('refuses %s, field by field', async (_name, change, fields) => {
    const answer = await post('/auth/signup/mechanic', { ...APPLICATION, ...change });
    expect(answer.status).toBe(400);
    expect(Object.keys(answer.body.error.details).sort()).toEqual([...fields].sort());
  });

  it('lets the new mechanic read the board but take no job until dispatch approves', async () => {
    const { token } = (await post('/auth/signup/mechanic', APPLICATION)).body.data;
    expect((await callService(service, 'GET', '/api/v1/jobs', { token })).status).toBe(200);
    const taken = await callService(service, 'POST', '/api/v1/jobs/job-aog-kapa/acceptance', { token });
    expect(taken.status).toBe(403);
    expect(service.state.jobs.find((j) => j.id === 'job-aog-kapa')?.status).toBe('SUBMITTED');
  });

  it('takes Powerplant alone', async () => {
    expect((await post('/auth/signup/mechanic', { ...APPLICATION, ratings: 'Powerplant' })).status).toBe(201);
  });
});

describe('a password-reset request', () => {
  it('answers a known and an unknown e-mail alike, and sends a link only to the known one', async () => {
    const known = await post('/auth/password-reset', { email: 'Mia.Mechanic@quorvel.test' });
    const unknown = await post('/auth/password-reset', { email: 'nobody@example.test' });
    expect(known).toMatchObject({
      status: 200,
      body: {
        data: {
          message:
            'If an account uses that email, a link to set a new password is on its way. It works for an hour.',
        },
      },
    });
    expect(unknown.body).toEqual(known.body);
    expect(service.store.passwordResets.map((r) => r.email)).toEqual(['mia.mechanic@quorvel.test']);
    // The password is unchanged until the link is used.
    const signIn = await post('/auth/session', {
      email: 'mia.mechanic@quorvel.test',
      password: SEED_PASSWORD,
      deviceLabel: 'L',
    });
    expect(signIn.status).toBe(200);
  });

  it.each([[{}], [{ email: '' }], [{ email: 'mia' }]])('refuses %j with a field error', async (body) => {
    const answer = await post('/auth/password-reset', body);
    expect(answer.status).toBe(400);
    expect(answer.body.error.details).toEqual({ email: 'Enter a valid email.' });
  });
});

describe('the airport look-up', () => {
  it.each([
    ['kb', ['KBJC']],
    ['colorado', ['KFNL', 'KCOS']],
    ['Denver', ['KDEN']],
    ['zz', []],
  ])('suggests for %s', async (q, idents) => {
    const answer = await callService(service, 'GET', `/api/v1/airports?q=${encodeURIComponent(q)}`);
    expect(answer.body.data.map((a: { ident: string }) => a.ident)).toEqual(idents);
  });
});
