// The service's envelope: a success is {data, …}, a failure {error: {code, message, details}}
// with its HTTP status. Routes answer with these and throw HttpError for every refusal.

export class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly code: string,
    message: string,
    readonly details?: unknown,
  ) {
    super(message);
  }
}

export interface Answer {
  status: number;
  body?: unknown;
}

export const data = (value: unknown, extra: Record<string, unknown> = {}, status = 200): Answer => ({
  status,
  body: { data: value, ...extra },
});

export const noContent: Answer = { status: 204 };

/** The failure envelope of an error; anything but an HttpError is the service's own fault. */
export function failure(error: unknown): Answer {
  if (error instanceof HttpError) {
    return {
      status: error.status,
      body: { error: { code: error.code, message: error.message, details: error.details ?? null } },
    };
  }
  return {
    status: 500,
    body: { error: { code: 'internal', message: 'Something went wrong on our side.', details: null } },
  };
}
