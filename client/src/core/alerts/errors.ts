// Reads an API client error without depending on where it was made.
export interface ApiErrorLike {
  code: string;
  status: number;
  detail?: string | null;
  message: string;
}

export function asApiError(error: unknown): ApiErrorLike | null {
  if (typeof error !== 'object' || error === null) return null;
  const { code, status } = error as { code?: unknown; status?: unknown };
  return typeof code === 'string' && typeof status === 'number' ? (error as ApiErrorLike) : null;
}

export function apiErrorCode(error: unknown): string | null {
  return asApiError(error)?.code ?? null;
}

/** Why something failed, in a few words: the error's message, a text thrown as it is, or "no reason given". */
export function failureReason(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === 'string' && error.length > 0) return error;
  return 'no reason given';
}
