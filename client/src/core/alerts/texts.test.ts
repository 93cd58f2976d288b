import { describe, expect, it } from 'vitest';
import { alertNotificationText, stillRunningText } from './texts';
import type { DesktopAlert } from './types';

const base: DesktopAlert = {
  urgency: 'GROUNDED_NOW',
  airport: 'KAPA',
  miles: 12.5,
  tail: 'N123QV',
  aircraft: 'Cessna 172S',
  at: '2026-12-16T10:00:00Z',
};

describe('alertNotificationText', () => {
  it.each([
    [
      'the service title and body as they come',
      { title: 'New job', body: 'Hangar 4' },
      'New job',
      'Hangar 4',
    ],
    ['grounded now, miles rounded half up', {}, 'Aircraft grounded at KAPA · 13 mi', 'N123QV · Cessna 172S'],
    [
      'planned work without miles',
      { urgency: 'SCHEDULING_AHEAD', miles: null },
      'Work at KAPA',
      'N123QV · Cessna 172S',
    ],
    [
      'within a day, miles absent',
      { urgency: 'WITHIN_24H', miles: undefined },
      'Work at KAPA',
      'N123QV · Cessna 172S',
    ],
    [
      'title without body falls back',
      { title: 'New job', body: '' },
      'Aircraft grounded at KAPA · 13 mi',
      'N123QV · Cessna 172S',
    ],
    [
      'body without title falls back',
      { title: null, body: 'Hangar 4', miles: 0.4 },
      'Aircraft grounded at KAPA · 0 mi',
      'N123QV · Cessna 172S',
    ],
  ])('%s', (_name, overrides, title, body) => {
    expect(alertNotificationText({ ...base, ...overrides } as DesktopAlert)).toEqual({ title, body });
  });
});

describe('stillRunningText', () => {
  it('tells a Mac user about the Dock and the menu bar, everyone else about the tray', () => {
    expect(stillRunningText('mac')).toBe(
      'It keeps running so it can tell you about nearby work. Click its icon in the Dock to open it again, or quit it from the menu bar icon.',
    );
    expect(stillRunningText('windows')).toBe(
      'It stays in the tray so it can tell you about nearby work. Quit it from the tray icon.',
    );
  });
});
