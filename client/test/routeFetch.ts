import { dataResponse, errorResponse, fakeFetch, type FakeAnswer, type RecordedRequest } from './fakeFetch';
import { TEST_BASE_URL } from './fixtures';

export type RouteAnswers = Record<string, (request: RecordedRequest) => FakeAnswer | Promise<FakeAnswer>>;

/**
 * A fake fetch that answers by "METHOD /path" under the test base address (query left off);
 * anything unlisted is a 404 not_found.
 */
export function routeFetch(routes: RouteAnswers) {
  return fakeFetch((request) => {
    const path = request.url.replace(TEST_BASE_URL, '').split('?')[0];
    const answer = routes[`${request.method} ${path}`];
    return answer ? answer(request) : errorResponse(404, 'not_found', 'There is no such thing.');
  });
}

export const ok = (data: unknown) => () => dataResponse(data);
