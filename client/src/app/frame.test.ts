import { describe, expect, it } from 'vitest';
import {
  HOME_VIEW,
  activeTab,
  afterPosted,
  chooseTab,
  openDesk,
  pop,
  push,
  type ViewStack,
} from '../core/navigation/views';
import { parseJobLink } from './deepLinks';
import { isBackSwipe, locksOnReturn, textZoomFor } from './phoneGestures';

describe('view stack', () => {
  it('never pops the last view', () => {
    const one: ViewStack = [HOME_VIEW];
    expect(pop(one)).toBe(one);
    expect(pop(push(one, { kind: 'job', id: 'j1' }))).toEqual([HOME_VIEW]);
  });

  it('opens desk sections over the home view and the overview as the home view', () => {
    expect(openDesk('overview')).toEqual([HOME_VIEW]);
    expect(openDesk('audit')).toEqual([HOME_VIEW, { kind: 'desk', section: 'audit' }]);
  });

  it('throws away every view above a chosen tab', () => {
    expect(chooseTab('activity')).toEqual([{ kind: 'tab', tab: 'activity' }]);
  });

  it('lands a posted job over the list it is in', () => {
    expect(afterPosted('j9', false)).toEqual([HOME_VIEW, { kind: 'job', id: 'j9' }]);
    expect(afterPosted('j9', true)).toEqual([
      { kind: 'tab', tab: 'mine' },
      { kind: 'job', id: 'j9' },
    ]);
  });

  it.each<[ViewStack, string]>([
    [[{ kind: 'tab', tab: 'account' }], 'account'],
    [
      [
        { kind: 'tab', tab: 'mine' },
        { kind: 'job', id: 'x' },
      ],
      'mine',
    ],
    [[{ kind: 'job', id: 'x' }], 'jobs'],
  ])('marks the active tab of %j as %s', (stack, tab) => {
    expect(activeTab(stack)).toBe(tab);
  });
});

describe('parseJobLink', () => {
  it.each<[string, string | null]>([
    ['quorvel://jobs/abc_DEF-9', 'abc_DEF-9'],
    ['quorvel://jobs/abc_DEF-9/', 'abc_DEF-9'],
    [`quorvel://jobs/${'a'.repeat(64)}`, 'a'.repeat(64)],
    [`quorvel://jobs/${'a'.repeat(65)}`, null],
    ['quorvel://jobs/abc//', null],
    ['quorvel://jobs/abc?x=1', null],
    ['quorvel://jobs/', null],
    ['quorvel://job/abc', null],
    ['https://jobs/abc', null],
    ['quorvel://jobs/a.b', null],
  ])('%s gives %s', (url, id) => {
    expect(parseJobLink(url)).toBe(id);
  });
});

describe('phone roads', () => {
  it.each<[number, number, number, number, boolean]>([
    [24, 100, 94, 100, true],
    [25, 100, 120, 100, false],
    [10, 100, 79, 100, false],
    [10, 100, 80, 100, true],
    [10, 100, 90, 160, false],
    [10, 100, 90, 41, true],
  ])('a swipe from (%i,%i) to (%i,%i) goes back: %s', (sx, sy, ex, ey, back) => {
    expect(isBackSwipe({ x: sx, y: sy }, { x: ex, y: ey })).toBe(back);
  });

  it('locks only after more than five minutes away with the lock on', () => {
    expect(locksOnReturn(300_000, true)).toBe(false);
    expect(locksOnReturn(300_001, true)).toBe(true);
    expect(locksOnReturn(900_000, false)).toBe(false);
  });

  it.each<[unknown, number | null]>([
    [3, 2],
    [0.5, 0.8],
    [1.3, 1.3],
    [0, null],
    [-1, null],
    [Number.NaN, null],
    ['1.2', null],
  ])('text zoom %s gives %s', (preferred, zoom) => {
    expect(textZoomFor(preferred)).toBe(zoom);
  });
});
