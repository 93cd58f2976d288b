import { describe, expect, it, vi } from 'vitest';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ActivityEvent } from '../../core/api/records/board';
import { clientFixture } from '../../../test/fixtures';
import { fakeFetch } from '../../../test/fakeFetch';
import { ok, routeFetch } from '../../../test/routeFetch';
import { ActivityFeed } from './ActivityFeed';
import { eventLine, groupActivityByJob } from './activityGroups';

const event = (id: string, jobId: string, fields: Partial<ActivityEvent> = {}): ActivityEvent => ({
  id,
  jobId,
  tail: jobId === 'j1' ? 'N1QV' : 'N2QV',
  airport: 'KAPA',
  status: 'EN_ROUTE',
  note: `note ${id}`,
  at: `2026-12-16T1${9 - Number(id.slice(1))}:00:00.000Z`,
  ...fields,
});

// Newest first: five of one job and two of another, interleaved.
const EVENTS = [
  event('e1', 'j1', { status: 'IN_PROGRESS' }),
  event('e2', 'j2', { status: 'MATCHED' }),
  event('e3', 'j1'),
  event('e4', 'j1'),
  event('e5', 'j2'),
  event('e6', 'j1'),
  event('e7', 'j1'),
];

describe('activity grouped by job', () => {
  it('keeps the order of each job’s first event and takes the group’s status from it', () => {
    const groups = groupActivityByJob(EVENTS);
    expect(groups.map((g) => [g.jobId, g.status, g.events.map((e) => e.id)])).toEqual([
      ['j1', 'IN_PROGRESS', ['e1', 'e3', 'e4', 'e6', 'e7']],
      ['j2', 'MATCHED', ['e2', 'e5']],
    ]);
  });

  it.each([
    ['  parts arrived ', 'parts arrived'],
    ['   ', 'Matched'],
    ['', 'Matched'],
  ])('reads the note %j as %j', (note, line) => {
    expect(eventLine(event('e1', 'j1', { note, status: 'MATCHED' }))).toBe(line);
  });

  it('shows three events a card and the rest behind "n earlier"', async () => {
    const { fetch } = routeFetch({ 'GET /me/activity': ok(EVENTS) });
    const onOpen = vi.fn();
    render(<ActivityFeed api={clientFixture(fetch).api} onOpen={onOpen} />);
    const more = await screen.findByRole('button', { name: '2 earlier' });
    const cards = screen.getAllByRole('listitem').filter((li) => li.classList.contains('activity-card'));
    expect(cards).toHaveLength(2);
    expect(within(cards[0]!).getAllByRole('listitem')).toHaveLength(3);
    expect(within(cards[1]!).queryByRole('button', { name: /earlier/ })).toBeNull();
    await userEvent.click(more);
    expect(within(cards[0]!).getAllByRole('listitem')).toHaveLength(5);
    await userEvent.click(within(cards[1]!).getByRole('button', { name: /N2QV/ }));
    expect(onOpen).toHaveBeenCalledWith('j2');
  });

  it('says when there is nothing yet, and when it cannot load offline', async () => {
    const empty = routeFetch({ 'GET /me/activity': ok([]) });
    const { unmount } = render(<ActivityFeed api={clientFixture(empty.fetch).api} onOpen={() => {}} />);
    expect(await screen.findByText('Nothing yet. Every change on your jobs shows up here.')).toBeTruthy();
    unmount();
    render(<ActivityFeed api={clientFixture(fakeFetch(() => 'offline').fetch).api} onOpen={() => {}} />);
    expect(await screen.findByText('No connection. Activity needs one to load.')).toBeTruthy();
  });
});
