import { afterEach, describe, expect, it } from 'vitest';
import { startFakeService, type FakeService } from './server';

describe('the fake human-check page', () => {
  let service: FakeService | null = null;
  afterEach(async () => {
    await service?.stop();
  });

  it('is served as a page that posts the proof message only to the origin it was given', async () => {
    service = await startFakeService({ port: 0 });
    const answer = await fetch(
      `${service.origin}/human-check?action=sign_in&origin=quorvel%3A%2F%2Flocalhost`,
    );
    expect(answer.status).toBe(200);
    expect(answer.headers.get('content-type')).toContain('text/html');
    const page = await answer.text();
    expect(page).toContain("type: 'quorvel-human-proof'");
    expect(page).toContain("new URLSearchParams(location.search).get('origin')");
    expect(page).not.toContain("'*'");
  });
});
