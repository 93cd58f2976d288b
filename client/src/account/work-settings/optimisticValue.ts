// A value saved optimistically: the change shows at once and is sent; the settled value is what the
// service last confirmed. A failure puts the confirmed value back only when the failed change is
// still the latest one; a change sent later carries the whole value and decides in its place, so
// an earlier failure never rolls back a later change, and an earlier answer never replaces a later
// one.

export type SaveOutcome = { kind: 'saved' } | { kind: 'failed'; error: unknown } | { kind: 'superseded' };

export class OptimisticValue<T> {
  private confirmed: T;
  private confirmedSeq = 0;
  private latestSeq = 0;
  private readonly pending = new Set<number>();

  constructor(
    confirmed: T,
    /** Draws a value: the change at once, the settled value later. */
    private readonly show: (value: T) => void,
  ) {
    this.confirmed = confirmed;
  }

  /** Shows `next` and sends it; the outcome says whether this change's failure is the user's news. */
  async save(next: T, send: (value: T) => Promise<T>): Promise<SaveOutcome> {
    const seq = ++this.latestSeq;
    this.pending.add(seq);
    this.show(next);
    let outcome: SaveOutcome;
    try {
      const answer = await send(next);
      if (seq > this.confirmedSeq) {
        this.confirmed = answer;
        this.confirmedSeq = seq;
      }
      outcome = seq === this.latestSeq ? { kind: 'saved' } : { kind: 'superseded' };
    } catch (error) {
      outcome = seq === this.latestSeq ? { kind: 'failed', error } : { kind: 'superseded' };
    }
    this.pending.delete(seq);
    // A change still on its way after this one decides what shows once it settles.
    if (![...this.pending].some((other) => other > seq)) this.show(this.confirmed);
    return outcome;
  }
}
