// Texts of the first-call window, in which one mechanic at a time may take a job first.

export const FIRST_CALL_SECONDS = 300;

/** The window's length: "5 minutes", "1 minute", "90 seconds", "1 second". */
export function firstCallWindowText(seconds: number = FIRST_CALL_SECONDS): string {
  if (seconds >= 60 && seconds % 60 === 0) {
    const minutes = seconds / 60;
    return minutes === 1 ? '1 minute' : `${minutes} minutes`;
  }
  return seconds === 1 ? '1 second' : `${seconds} seconds`;
}

/** Whole seconds left until the time, rounded up and never below 0. */
export function secondsUntil(iso: string, now: number | Date = Date.now()): number {
  const nowMs = typeof now === 'number' ? now : now.getTime();
  const left = Math.ceil((Date.parse(iso) - nowMs) / 1000);
  return left > 0 ? left : 0;
}

/** Minutes, a colon and two-digit seconds: 245 reads "4:05". */
export function formatMinSec(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

/** The line under a job while a first call runs: the mechanic's own, or another's. */
export function firstCallSentence(mine: boolean | null | undefined, seconds: number): string {
  const time = formatMinSec(seconds);
  return mine
    ? `First call: yours alone to accept for ${time}.`
    : `A nearer mechanic has first call. Open to everyone in ${time}.`;
}

/**
 * The step of a countdown worth saying aloud: each whole minute, then 30 and 10 seconds before the
 * end. A countdown is read out when its step changes, not every second.
 */
export function countdownStep(seconds: number): number {
  if (seconds <= 0) return 0;
  if (seconds <= 10) return 10;
  if (seconds <= 30) return 30;
  return Math.ceil(seconds / 60) * 60;
}
