// Why something failed, in a few words: the error's message, a text thrown as it is, or
// "no reason given".
export function failureReason(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === 'string' && error.length > 0) return error;
  return 'no reason given';
}
