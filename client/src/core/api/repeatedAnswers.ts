// A read that brings the very text it brought last time (a poll with nothing new) is not parsed
// again: the answer parsed from that text is handed back as it was, the same object, so the shape
// check, the cache and the screen that keep it have nothing new to do. Only the latest reads are
// kept, and none of them past the session they were read in. A read whose text changed keeps, of
// the last answer, every record that did not (`keepEqual`).
import { keepEqual } from './keepEqual';

/** How many reads, each by its path, are kept. */
const KEPT_READS = 8;

export class RepeatedAnswers {
  private readonly byPath = new Map<string, { text: string; parsed: unknown }>();
  private session: string | null = null;

  /** Forgets every read when the session the reads go out with is another than the last one's. */
  within(session: string | null): void {
    if (session === this.session) return;
    this.session = session;
    this.byPath.clear();
  }

  /** The answer of `text` read at `path`; throws as JSON.parse does on text that is not JSON. */
  parse(path: string, text: string): unknown {
    const last = this.byPath.get(path);
    this.byPath.delete(path);
    const parsed =
      last === undefined
        ? (JSON.parse(text) as unknown)
        : last.text === text
          ? last.parsed
          : keepEqual(last.parsed, JSON.parse(text) as unknown);
    this.byPath.set(path, { text, parsed });
    if (this.byPath.size > KEPT_READS) this.byPath.delete(this.byPath.keys().next().value as string);
    return parsed;
  }
}
