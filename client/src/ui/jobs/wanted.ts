// The planned days of a job that is scheduled ahead, checked before the job form sends them.
import { WANTED_SLOTS } from './labels';
import type { Urgency, WantedSlot } from '../../core/api/records/job';

export const DAY_MS = 86_400_000;
export const WANTED_WINDOW_URGENCY: Urgency = 'SCHEDULING_AHEAD';

export interface WantedWindow {
  wantedFrom: string | null;
  wantedTo: string | null;
  wantedSlot: 'MORNING' | 'AFTERNOON' | null;
}

export const NO_WANTED_WINDOW: Readonly<WantedWindow> = Object.freeze({
  wantedFrom: null,
  wantedTo: null,
  wantedSlot: null,
});

/** The fields of a job form that the check reads; values come straight from the form. */
export interface WantedWindowForm {
  urgency?: unknown;
  wantedFrom?: unknown;
  wantedTo?: unknown;
  wantedSlot?: unknown;
}

export type WantedWindowResult =
  { ok: true; value: WantedWindow } | { ok: false; field: 'wantedFrom' | 'wantedTo'; message: string };

export function isSchedulingAhead(form: { urgency?: unknown }): boolean {
  return form.urgency === WANTED_WINDOW_URGENCY;
}

export function isWantedSlot(value: unknown): value is WantedSlot {
  return typeof value === 'string' && (WANTED_SLOTS as readonly string[]).includes(value);
}

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

function daysInMonth(year: number, month: number): number {
  if (month === 2) return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0 ? 29 : 28;
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

/** True for YYYY-MM-DD text naming a real calendar day. */
export function isRealIsoDate(value: unknown): value is string {
  if (typeof value !== 'string') return false;
  const match = ISO_DATE.exec(value);
  if (!match) return false;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** Epoch milliseconds of the day's midnight in UTC. */
export function isoDateToUtcMs(iso: string): number {
  const [year, month, day] = iso.split('-').map(Number);
  // setUTCFullYear keeps years below 100 as written, unlike Date.UTC.
  return new Date(0).setUTCFullYear(year, month - 1, day);
}

/** Whole days from the first date to the second. */
export function daysBetween(from: string, to: string): number {
  return Math.round((isoDateToUtcMs(to) - isoDateToUtcMs(from)) / DAY_MS);
}

function trimmedText(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

/**
 * Checks the wanted days of a planned job and gives the values to send, or the first problem.
 * `today` is the caller's calendar date; callers off the device allow one day of slack for
 * other time zones.
 */
export function validateWantedWindow(
  form: WantedWindowForm,
  today?: string | null,
  { onDevice = false }: { onDevice?: boolean } = {},
): WantedWindowResult {
  if (!isSchedulingAhead(form)) return { ok: true, value: { ...NO_WANTED_WINDOW } };
  const from = trimmedText(form.wantedFrom);
  const to = trimmedText(form.wantedTo);
  if (!from && !to) return { ok: true, value: { ...NO_WANTED_WINDOW } };
  if (!from) {
    return {
      ok: false,
      field: 'wantedFrom',
      message: 'Choose the first day that works, or clear the last day.',
    };
  }
  if (!isRealIsoDate(from)) {
    return { ok: false, field: 'wantedFrom', message: 'Choose the first day from the calendar.' };
  }
  if (today) {
    const ahead = daysBetween(today, from);
    if (ahead < (onDevice ? 0 : -1)) {
      return { ok: false, field: 'wantedFrom', message: 'That day has passed. Choose today or a later day.' };
    }
    if (ahead > 365) return { ok: false, field: 'wantedFrom', message: 'Choose a day within the next year.' };
  }
  if (to) {
    if (!isRealIsoDate(to)) {
      return {
        ok: false,
        field: 'wantedTo',
        message: 'Choose the last day from the calendar, or leave it empty.',
      };
    }
    const span = daysBetween(from, to);
    if (span < 0)
      return { ok: false, field: 'wantedTo', message: 'The last day cannot be before the first day.' };
    if (span > 60)
      return { ok: false, field: 'wantedTo', message: 'Keep the last day within 60 days of the first.' };
  }
  const slot = form.wantedSlot === 'MORNING' || form.wantedSlot === 'AFTERNOON' ? form.wantedSlot : null;
  return { ok: true, value: { wantedFrom: from, wantedTo: to && to !== from ? to : null, wantedSlot: slot } };
}
