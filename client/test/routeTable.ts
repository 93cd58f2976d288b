import { errorResponse, type FakeAnswer, type FakeHandler, type RecordedRequest } from './fakeFetch';

/**
 * Answers by "METHOD /path" under the API base (the query included when the key has one);
 * anything else gets 404.
 */
export function routeTable(
  table: Record<string, (request: RecordedRequest) => FakeAnswer | Promise<FakeAnswer>>,
): FakeHandler {
  return (request) => {
    const url = new URL(request.url);
    const path = url.pathname.replace('/api/v1', '');
    const withQuery = `${request.method} ${path}${url.search}`;
    const plain = `${request.method} ${path}`;
    const handler = table[withQuery] ?? table[plain];
    return handler ? handler(request) : errorResponse(404, 'not_found', `No route ${withQuery}`);
  };
}
