import { DAY_MS } from './wanted';

/** Epoch milliseconds of the day after. */
export function dayAfter(date: Date | number): number {
  return (typeof date === 'number' ? date : date.getTime()) + DAY_MS;
}

/**
 * The date to which an Inspection Authorization held now is recorded as valid: every one runs
 * to 31 March (00:00 UTC) of an odd year.
 */
export function iaValidityDate(now: Date | number = Date.now()): Date {
  const nowMs = typeof now === 'number' ? now : now.getTime();
  let year = new Date(nowMs).getUTCFullYear();
  if (year % 2 === 0) year += 1;
  let candidate = Date.UTC(year, 2, 31);
  if (nowMs >= dayAfter(candidate)) candidate = Date.UTC(year + 2, 2, 31);
  return new Date(candidate);
}
