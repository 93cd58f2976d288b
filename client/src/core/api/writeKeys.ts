// The idempotency key of every write. A write that got no answer may have been carried out; sent
// again (the user's "Try again" with the same form), it goes with the key of its first sending, so
// the service applies it at most once and answers the retry with what it did the first time. A write
// that was answered, either way, is a new write when it is sent again.
import { newWriteId } from '../stores/offlineQueue';

/** Writes that got no answer kept in memory at most; the oldest is forgotten first. */
const KEPT = 50;

export class WriteKeys {
  /** The key of each write that got no answer, by session, method, path and body. */
  private readonly unanswered = new Map<string, string>();

  /** The key to send the write with: the one of its unanswered first sending, else a fresh one. */
  keyFor(write: string): string {
    return this.unanswered.get(write) ?? newWriteId();
  }

  /** Records how the write sent with `key` ended: kept when no answer came, forgotten otherwise. */
  ended(write: string, key: string, answered: boolean): void {
    this.unanswered.delete(write);
    if (answered) return;
    this.unanswered.set(write, key);
    if (this.unanswered.size > KEPT) this.unanswered.delete(this.unanswered.keys().next().value as string);
  }
}

/** What makes two sendings the same write: the session, the method, the path and the body. */
export function writeIdentity(token: string | null, method: string, path: string, body: string | undefined) {
  return `${token ?? ''}\n${method}\n${path}\n${body ?? ''}`;
}
