// Reading the service's answer: its text, kept within a size the page can hold, and its shape
// checked against what the route promises.
import { shapeProblem, type AnswerShape, type MemberShape } from './answerShape';
import { ApiError } from './apiError';

/**
 * The largest answer the client reads: far above the largest real one (a year's ledger), so that a
 * broken or hostile answer of hundreds of megabytes cannot take the page's memory.
 */
export const MAX_ANSWER_BYTES = 32 * 1024 * 1024;
export const ANSWER_TOO_LARGE_TEXT = "The service's answer was too large to read.";
export const ANSWER_UNREADABLE_TEXT = "The service's answer could not be read.";

/** An answer the client cannot use is the service's failure, as a bad gateway's answer is. */
export function unusableAnswer(text: string, cause?: string): ApiError {
  return new ApiError('internal', text, 502, cause === undefined ? undefined : { problem: cause });
}

/** The answer's text, refused past MAX_ANSWER_BYTES (told by its length header or while read). */
export async function answerText(response: Response): Promise<string> {
  const declared = Number(response.headers.get('Content-Length'));
  if (Number.isFinite(declared) && declared > MAX_ANSWER_BYTES) throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
  const reader = response.body?.getReader();
  if (!reader) {
    const text = await response.text();
    if (text.length > MAX_ANSWER_BYTES) throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
    return text;
  }
  // Each piece is decoded as it comes, so that no copy of the whole answer is made to decode it.
  const decoder = new TextDecoder();
  const parts: string[] = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > MAX_ANSWER_BYTES) {
      void reader.cancel().catch(() => undefined);
      throw unusableAnswer(ANSWER_TOO_LARGE_TEXT);
    }
    parts.push(decoder.decode(value, { stream: true }));
  }
  parts.push(decoder.decode());
  return parts.join('');
}

/** The result, when it has the shape the route promises; else the service's error. */
export function checkedShape(result: unknown, shape: AnswerShape | MemberShape | undefined): unknown {
  const problem = shape ? shapeProblem(result, shape) : null;
  if (problem) throw unusableAnswer(ANSWER_UNREADABLE_TEXT, problem);
  return result;
}
