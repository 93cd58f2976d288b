import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  loadSeenAlerts,
  onSnoozeChange,
  saveSeenAlerts,
  snoozeAlerts,
  snoozedUntil,
  unsnoozeAlerts,
} from './alertStores';
import { boardViewMode, hideWorkingAway, storeBoardViewMode, workingAwayHidden } from './boardStorage';

const NOW = 1_800_000_000_000;
/** "Snooze 1 hr": one hour, written out. */
const SNOOZE_MS = 60 * 60 * 1000;

afterEach(() => vi.restoreAllMocks());

describe('the snooze', () => {
  it('lasts an hour, tells every listener, and ends with unsnooze', () => {
    const heard: (number | null)[] = [];
    const stop = onSnoozeChange((until) => heard.push(until));
    expect(snoozeAlerts(NOW)).toBe(NOW + SNOOZE_MS);
    expect(localStorage.getItem('quorvel.alertsSnoozedUntil')).toBe(String(NOW + SNOOZE_MS));
    expect(snoozedUntil(NOW + SNOOZE_MS - 1)).toBe(NOW + SNOOZE_MS);
    expect(snoozedUntil(NOW + SNOOZE_MS)).toBeNull();
    unsnoozeAlerts();
    expect(snoozedUntil(NOW)).toBeNull();
    stop();
    snoozeAlerts(NOW);
    expect(heard).toEqual([NOW + SNOOZE_MS, null]);
  });

  it.each(['soon', 'NaN', 'Infinity', ''])('reads %j as no snooze', (stored) => {
    localStorage.setItem('quorvel.alertsSnoozedUntil', stored);
    expect(snoozedUntil(NOW)).toBeNull();
  });

  it('still tells the listeners when storage refuses the write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    const heard: (number | null)[] = [];
    const stop = onSnoozeChange((until) => heard.push(until));
    snoozeAlerts(NOW);
    stop();
    expect(heard).toEqual([NOW + SNOOZE_MS]);
  });
});

describe('the seen set', () => {
  it.each([null, 'not json', '{"a":1}', '"job-1"'])('reads %j as empty', (stored) => {
    if (stored !== null) localStorage.setItem('quorvel.alertsSeen', stored);
    expect(loadSeenAlerts().size).toBe(0);
  });

  it('keeps the last 50 in the order added', () => {
    const ids = Array.from({ length: 55 }, (_, i) => `job-${i}`);
    saveSeenAlerts(new Set(ids));
    const kept = [...loadSeenAlerts()];
    expect(kept).toHaveLength(50);
    expect(kept[0]).toBe('job-5');
    expect(kept.at(-1)).toBe('job-54');
  });
});

describe('the board view mode and working-away notice', () => {
  it.each([
    [null, 'map'],
    ['list', 'map'],
    ['"list"', 'map'],
    ['List', 'map'],
  ])('stored %j opens as %s unless it is exactly list', (stored, mode) => {
    if (stored !== null) localStorage.setItem('quorvel.boardView', stored);
    expect(boardViewMode()).toBe(stored === 'list' ? 'list' : mode);
  });

  it('remembers the chosen mode, and reads map when storage fails', () => {
    storeBoardViewMode('list');
    expect(boardViewMode()).toBe('list');
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('refused');
    });
    expect(boardViewMode()).toBe('map');
    expect(workingAwayHidden(NOW)).toBe(false);
  });

  it('puts the working-away notice away for 24 hours', () => {
    expect(workingAwayHidden(NOW)).toBe(false);
    hideWorkingAway(NOW);
    expect(workingAwayHidden(NOW + 86_399_999)).toBe(true);
    expect(workingAwayHidden(NOW + 86_400_000)).toBe(false);
  });
});
