import { describe, expect, it, vi } from 'vitest';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ApiError, fieldErrors } from '../core/api/apiError';
import { clientFixture } from '../../test/fixtures';
import { answersInTurn, dataResponse, errorResponse, fakeFetch } from '../../test/fakeFetch';
import { SignInScreen } from './SignInScreen';
import { OperatorSignUp } from './OperatorSignUp';
import { MechanicApplication } from './MechanicApplication';
import { ForgotPassword } from './ForgotPassword';
import { signUpErrorState } from './formErrors';
import { iaValidityHint, withRating } from './texts';

const noop = () => {};

function signIn(handler: Parameters<typeof fakeFetch>[0]) {
  const { fetch, calls } = fakeFetch(handler);
  const { api, tokens } = clientFixture(fetch, { token: null });
  const onSignedIn = vi.fn();
  render(<SignInScreen api={api} onSignedIn={onSignedIn} onSignUp={noop} onApply={noop} onForgot={noop} />);
  return { calls, tokens, onSignedIn };
}

async function typeCredentials() {
  const user = userEvent.setup({ delay: null });
  await user.type(screen.getByLabelText('Email'), 'mia@example.com');
  await user.type(screen.getByLabelText(/^Password/), 'correct horse!');
  await user.click(screen.getByRole('button', { name: 'Sign in' }));
  return user;
}

describe('SignInScreen', () => {
  it('signs in, stores the token and labels the device', async () => {
    const { calls, tokens, onSignedIn } = signIn(() => dataResponse({ token: 'tok-9' }));
    await typeCredentials();
    await waitFor(() => expect(onSignedIn).toHaveBeenCalled());
    expect(tokens.get()).toBe('tok-9');
    expect(JSON.parse(calls[0].body ?? '')).toEqual({
      email: 'mia@example.com',
      password: 'correct horse!',
      deviceLabel: 'Quorvel on this device',
    });
  });

  it('asks for the authenticator code, then completes the sign-in', async () => {
    const { calls, tokens, onSignedIn } = signIn(
      answersInTurn(
        () => dataResponse({ mfaRequired: true, challengeToken: 'ch-1' }),
        () => dataResponse({ token: 'tok-2' }),
      ),
    );
    const user = await typeCredentials();
    expect(await screen.findByText('Enter the code from your authenticator app.')).toBeInTheDocument();
    expect(screen.getByText('Verify', { selector: '.eyebrow' })).toBeInTheDocument();
    expect(screen.queryByText('Forgot your password?')).toBeNull();
    expect(tokens.get()).toBeNull();
    await user.type(screen.getByLabelText('Authentication code'), '123456');
    await user.click(screen.getByRole('button', { name: 'Verify' }));
    await waitFor(() => expect(onSignedIn).toHaveBeenCalled());
    expect(calls[1].url).toMatch(/\/auth\/session\/mfa$/);
    expect(JSON.parse(calls[1].body ?? '')).toMatchObject({ challengeToken: 'ch-1', code: '123456' });
    expect(tokens.get()).toBe('tok-2');
  });

  it('counts mfaRequired without a challenge token as a plain sign-in', async () => {
    const { tokens, onSignedIn } = signIn(() => dataResponse({ mfaRequired: true, token: 'tok-3' }));
    await typeCredentials();
    await waitFor(() => expect(onSignedIn).toHaveBeenCalled());
    expect(tokens.get()).toBe('tok-3');
  });

  it.each<[string, Parameters<typeof fakeFetch>[0], string]>([
    ['offline', () => 'offline', 'No connection. Signing in needs one.'],
    [
      'refused',
      () => errorResponse(401, 'unauthorized', 'Email or password is wrong.'),
      'Email or password is wrong.',
    ],
  ])('shows the %s line and keeps what was typed', async (_name, handler, line) => {
    const { onSignedIn } = signIn(handler);
    await typeCredentials();
    expect(await screen.findByRole('alert')).toHaveTextContent(line);
    expect(screen.getByLabelText('Email')).toHaveValue('mia@example.com');
    expect(onSignedIn).not.toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'Sign in' })).toBeEnabled();
  });
});

describe('form errors', () => {
  it.each<[string, ApiError, ReturnType<typeof signUpErrorState>]>([
    [
      'field map',
      new ApiError('invalid_request', 'Check the form.', 400, { email: 'Taken.' }),
      { fields: { email: 'Taken.' }, line: null },
    ],
    [
      'human check details are no field map',
      new ApiError('human_check_required', 'Prove you are human.', 403, {
        action: 'signup',
        layers: 'turnstile',
      }),
      { fields: {}, line: 'Prove you are human.' },
    ],
    [
      'details that are not texts',
      new ApiError('invalid_request', 'Bad.', 400, { email: 3 }),
      { fields: {}, line: 'Bad.' },
    ],
    [
      'offline',
      new ApiError('offline', 'No connection.', 0),
      {
        fields: {},
        line: 'No connection. Creating an account needs one.',
      },
    ],
  ])('%s', (_name, error, state) => {
    expect(signUpErrorState(error)).toEqual(state);
  });

  it('gives the generic line for anything else', () => {
    expect(signUpErrorState(new Error('boom'))).toEqual({
      fields: {},
      line: 'Something went wrong. Try again. If it keeps happening, contact dispatch: Settings, Help and FAQ.',
    });
    expect(fieldErrors(new ApiError('conflict', null, 409, []))).toEqual({});
  });
});

describe('OperatorSignUp', () => {
  it('refuses a short password before sending and shows field messages without a line', async () => {
    const { fetch, calls } = fakeFetch(() =>
      errorResponse(400, 'invalid_request', 'Invalid.', { email: 'That email is taken.' }),
    );
    const { api } = clientFixture(fetch, { token: null });
    const user = userEvent.setup({ delay: null });
    render(<OperatorSignUp api={api} onDone={noop} onBack={noop} onApply={noop} />);
    await user.type(screen.getByLabelText('First and last name'), 'Ann Lee');
    await user.type(screen.getByLabelText('Email'), 'ann@example.com');
    await user.type(screen.getByLabelText(/^Password/), '12345678901');
    await user.click(screen.getByRole('button', { name: 'Create account' }));
    expect(calls).toHaveLength(0);
    await user.type(screen.getByLabelText(/^Password/), '!');
    await user.click(screen.getByRole('button', { name: 'Create account' }));
    expect(await screen.findByText('That email is taken.')).toBeInTheDocument();
    expect(screen.queryByText('Invalid.')).toBeNull();
    expect(calls).toHaveLength(1);
  });
});

describe('MechanicApplication', () => {
  it('sends the form in order with the device label, then thanks the applicant', async () => {
    const { fetch, calls } = fakeFetch(() => dataResponse({ token: 'tok-m' }));
    const { api, tokens } = clientFixture(fetch, { token: null });
    const onDone = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(<MechanicApplication api={api} onDone={onDone} onBack={noop} />);
    await user.type(screen.getByLabelText('First and last name', { exact: false }), 'Mia Torres');
    await user.click(screen.getByLabelText('Airframe'));
    await user.click(screen.getByRole('button', { name: 'Submit application' }));
    expect(await screen.findByText('Thanks, Mia Torres.')).toBeInTheDocument();
    expect(tokens.get()).toBe('tok-m');
    const body = JSON.parse(calls[0].body ?? '');
    expect(Object.keys(body)).toEqual([
      'fullName',
      'phone',
      'email',
      'password',
      'certificateNumber',
      'ratings',
      'homeBaseAirport',
      'serviceRadius',
      'yearsExperience',
      'isIA',
      'iaExpiresAt',
      'insuranceCarrier',
      'insurancePolicyNumber',
      'insuranceExpiresAt',
      'insuranceNotes',
      'deviceLabel',
    ]);
    expect(body.ratings).toBe('Powerplant');
    expect(body.serviceRadius).toBe('100 miles');
    await user.click(screen.getByRole('button', { name: 'Continue' }));
    expect(onDone).toHaveBeenCalled();
  });

  it('asks to fix the highlighted fields when refused with field messages only', async () => {
    const { fetch } = fakeFetch(() =>
      errorResponse(400, 'invalid_request', undefined, { password: 'Too short.' }),
    );
    const { api } = clientFixture(fetch, { token: null });
    const user = userEvent.setup({ delay: null });
    render(<MechanicApplication api={api} onDone={noop} onBack={noop} />);
    await user.click(screen.getByRole('button', { name: 'Submit application' }));
    expect(await screen.findByText('Please fix the highlighted fields.')).toBeInTheDocument();
    expect(screen.getByText('Too short.')).toBeInTheDocument();
    // The field in error takes the focus, and its message goes once it changes.
    const password = screen.getByLabelText(/^Password/, { selector: 'input' });
    await waitFor(() => expect(password).toHaveFocus());
    await user.type(password, 'x');
    expect(screen.queryByText('Too short.')).toBeNull();
    expect(password).not.toHaveAttribute('aria-invalid');
  });

  it.each<[string, string, boolean, string]>([
    ['Airframe, Powerplant', 'Airframe', false, 'Powerplant'],
    ['Powerplant', 'Powerplant', false, ''],
    ['', 'Powerplant', true, 'Powerplant'],
    ['powerplant', 'Airframe', true, 'Airframe, Powerplant'],
  ])('ratings %j with %s set to %s give %j', (ratings, name, checked, result) => {
    expect(withRating(ratings, name, checked)).toBe(result);
  });

  it.each<[string, string]>([
    ['2026-01-01T12:00:00Z', 'March 31, 2027'],
    ['2027-04-01T12:00:00Z', 'March 31, 2029'],
  ])('the IA hint on %s names %s', (now, date) => {
    expect(iaValidityHint(new Date(now))).toContain(`valid to ${date}.`);
  });
});

describe('ForgotPassword', () => {
  it.each<[string, Parameters<typeof fakeFetch>[0], string]>([
    ['success', () => dataResponse({ message: 'Check your inbox.' }), 'Check your inbox.'],
    [
      'field errors',
      () => errorResponse(400, 'invalid_request', 'Bad.', { email: 'Nope.' }),
      'Enter a valid email.',
    ],
    ['offline', () => 'offline', 'No connection. Creating an account needs one.'],
  ])('%s', async (_name, handler, text) => {
    const { fetch } = fakeFetch(handler);
    const { api } = clientFixture(fetch, { token: null });
    const user = userEvent.setup({ delay: null });
    render(<ForgotPassword api={api} onBack={noop} />);
    await user.type(screen.getByLabelText('Email'), 'x@example.com');
    await user.click(screen.getByRole('button', { name: 'Email me a link' }));
    expect(await screen.findByText(text)).toBeInTheDocument();
  });
});
