// A guarded request end to end inside the client: the service asks for a human check, the dialog
// frames the service's page, and its answer decides whether the request is sent again.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { answersInTurn, dataResponse, errorResponse, fakeFetch } from '../../../test/fakeFetch';
import { ApiClient } from '../api/apiClient';
import { ApiError } from '../api/apiError';
import { API_BASE_URL } from '../deployment';
import { ResponseCache } from '../stores/responseCache';
import { TokenStore } from '../stores/tokenStore';
import { obtainHumanProof } from './obtainHumanProof';

const site = new URL(API_BASE_URL).origin;

function guardedService() {
  return fakeFetch(
    answersInTurn(
      () =>
        errorResponse(403, 'human_check_required', 'Please confirm you are a person.', {
          action: 'sign_in',
          layers: 'turnstile',
        }),
      () => dataResponse({ token: 'session-1' }),
    ),
  );
}

function client(fetch: ReturnType<typeof fakeFetch>['fetch']) {
  return new ApiClient({
    baseUrl: API_BASE_URL,
    tokens: new TokenStore(),
    cache: new ResponseCache(),
    fetchFn: fetch,
    proveHuman: obtainHumanProof,
  });
}

function post(data: unknown, origin: string) {
  window.dispatchEvent(new MessageEvent('message', { data, origin }));
}

describe('a guarded request', () => {
  it("is sent again with the proof from the service's page", async () => {
    const service = guardedService();
    const answer = client(service.fetch).send('POST', '/auth/sign-in', { email: 'a@b.c' });
    const frame = (await screen.findByTitle("Checking you're a person")) as HTMLIFrameElement;
    expect(new URL(frame.src).origin).toBe(site);
    expect(new URL(frame.src).searchParams.get('action')).toBe('sign_in');

    post({ type: 'quorvel-human-proof', token: 'forged' }, 'https://evil.example');
    await Promise.resolve();
    expect(service.calls).toHaveLength(1);

    post({ type: 'quorvel-human-proof', token: 'tok-1' }, site);
    expect(await answer).toEqual({ data: { token: 'session-1' } });
    expect(service.calls).toHaveLength(2);
    expect(service.calls[1].headers).toContainEqual(['X-Human-Proof', 'ts:tok-1']);
    expect(service.calls[1].body).toBe(service.calls[0].body);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('fails with the service message when the check is cancelled', async () => {
    const service = guardedService();
    const failure = client(service.fetch)
      .send('POST', '/auth/sign-in', { email: 'a@b.c' })
      .catch((e: unknown) => e);
    fireEvent.click(await screen.findByRole('button', { name: 'Cancel' }));
    const error = await failure;
    expect(error).toBeInstanceOf(ApiError);
    expect((error as ApiError).code).toBe('human_check_required');
    expect(service.calls).toHaveLength(1);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });
});
