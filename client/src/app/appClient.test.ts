import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeStorage } from '../../test/fakeStorage';
import { dataResponse } from '../../test/fakeFetch';
import { jobListItemFixture } from '../../test/fixtures';
import { appClient } from './appClient';

afterEach(() => vi.unstubAllGlobals());

describe('the page going away', () => {
  it('stores the cached answers still waiting, and none once the session has ended', async () => {
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => dataResponse(null)),
    );
    const storage = new FakeStorage({ 'quorvel.token': 'tok-1' });
    const api = appClient(storage);
    api.cache.write('mine', [jobListItemFixture()]);
    window.dispatchEvent(new Event('pagehide'));
    expect(JSON.parse(storage.getItem('quorvel.cache.v1.mine')!).value).toHaveLength(1);

    api.cache.write('board', [jobListItemFixture()]);
    await api.signOut();
    window.dispatchEvent(new Event('pagehide'));
    expect([...storage.items.keys()]).toEqual([]);
  });
});
