import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { overviewFixture, rosterEntryFixture } from '../../../test/fixtures/desk';
import type { RosterTab } from '../../core/api/records/desk';
import { Roster, type RosterActions } from './Roster';

const actions = (): RosterActions => ({
  busy: null,
  verify: vi.fn(),
  reject: vi.fn(),
  checkCertificate: vi.fn(),
  handCheck: vi.fn(),
  suspend: vi.fn(async () => true),
  lift: vi.fn(),
});

function renderRoster(rows = overviewFixture().roster.rows, rosterActions = actions()) {
  const { roster } = overviewFixture();
  render(
    <Roster
      roster={{ ...roster, rows, total: rows.length }}
      search={undefined}
      paged={false}
      actions={rosterActions}
      onTab={() => {}}
      onSearch={() => {}}
      onPage={() => {}}
    />,
  );
}

function TabbedRoster({ onTab }: { onTab: (tab: RosterTab) => void }) {
  const [tab, setTab] = useState<RosterTab>('verified');
  const { roster } = overviewFixture();
  return (
    <Roster
      roster={{ ...roster, tab }}
      search={undefined}
      paged={false}
      actions={actions()}
      onTab={(next) => {
        onTab(next);
        setTab(next);
      }}
      onSearch={() => {}}
      onPage={() => {}}
    />
  );
}

describe('a roster row while one of its actions runs', () => {
  it.each([
    ['decide:verify:m-1', 'Verify', 'Reject'],
    ['decide:reject:m-1', 'Reject', 'Verify'],
    ['hand:match:m-1', 'Number matches', 'No match'],
    ['hand:mismatch:m-1', 'No match', 'Number matches'],
  ])('%s: only the running button reads Saving…, and every button waits', (busy, running, other) => {
    const entry = rosterEntryFixture({
      verification: 'PENDING',
      certCheck: { ...rosterEntryFixture().certCheck, status: 'MISMATCH', byHand: false },
    });
    renderRoster([entry], { ...actions(), busy });
    const saving = screen.getByRole('button', { name: /^Saving…/ });
    expect(saving).toHaveAttribute('aria-busy', 'true');
    expect(saving).toHaveAttribute('aria-disabled', 'true');
    expect(screen.queryByRole('button', { name: new RegExp(`^${running}`) })).toBeNull();
    const waiting = screen.getByRole('button', { name: new RegExp(`^${other}`) });
    expect(waiting).toHaveAttribute('aria-disabled', 'true');
    expect(waiting).not.toHaveAttribute('aria-busy');
  });
});

describe('the roster tabs', () => {
  it('are one Tab stop, control the roster panel, and name it after the chosen tab', () => {
    render(<TabbedRoster onTab={() => {}} />);
    const tabs = screen.getAllByRole('tab');
    const chosen = screen.getByRole('tab', { selected: true });
    expect(chosen).toHaveAccessibleName('Approved 1');
    expect(tabs.filter((tab) => tab.tabIndex === 0)).toEqual([chosen]);
    const panel = screen.getByRole('tabpanel', { name: 'Approved 1' });
    for (const tab of tabs) expect(tab).toHaveAttribute('aria-controls', panel.id);
    expect(panel).toContainElement(screen.getByRole('table'));
  });

  it.each([
    ['{ArrowRight}', 'suspended'],
    ['{ArrowLeft}', 'pending'],
    ['{ArrowLeft}{ArrowLeft}', 'all'],
    ['{End}', 'all'],
    ['{Home}', 'pending'],
  ] as const)('%s from Verified opens %s, with focus on its tab', async (keys, opened) => {
    const user = userEvent.setup();
    const onTab = vi.fn();
    render(<TabbedRoster onTab={onTab} />);
    screen.getByRole('tab', { selected: true }).focus();
    await user.keyboard(keys);
    expect(onTab).toHaveBeenLastCalledWith(opened);
    const chosen = screen.getByRole('tab', { selected: true });
    expect(chosen).toHaveFocus();
    expect(chosen.id).toBe(`roster-tab-${opened}`);
    expect(screen.getByRole('tabpanel')).toHaveAttribute('aria-labelledby', chosen.id);
  });

  it('ignores up and down, which belong to the page', async () => {
    const user = userEvent.setup();
    const onTab = vi.fn();
    render(<TabbedRoster onTab={onTab} />);
    screen.getByRole('tab', { selected: true }).focus();
    await user.keyboard('{ArrowDown}{ArrowUp}');
    expect(onTab).not.toHaveBeenCalled();
  });
});

describe('the roster rows', () => {
  it('name every button after its mechanic, so that no two buttons share a name', () => {
    const rows = [
      rosterEntryFixture({ verification: 'PENDING' }),
      rosterEntryFixture({
        id: 'm-2',
        fullName: 'Kai Moreno',
        verification: 'PENDING',
        certCheck: { status: 'MISMATCH', label: 'No match', note: '', byHand: false },
      }),
    ];
    renderRoster(rows);
    const names = screen.getAllByRole('button').map((button) => button.getAttribute('aria-label') ?? '');
    const rowNames = names.filter((name) => /: (Mia Torres|Kai Moreno)$/.test(name));
    expect(rowNames).toEqual(expect.arrayContaining(['Suspend: Mia Torres', 'Verify: Kai Moreno']));
    expect(rowNames.length).toBeGreaterThanOrEqual(10);
    expect(new Set(rowNames).size).toBe(rowNames.length);
    // Each name starts with the words the button shows.
    for (const button of screen.getAllByRole('button').filter((b) => b.hasAttribute('aria-label'))) {
      expect(button.getAttribute('aria-label')).toMatch(new RegExp(`^${button.textContent}: `));
    }
  });
});

describe('the suspension row', () => {
  it('closes with Escape, suspending nobody, and gives the focus back to its button', async () => {
    const user = userEvent.setup();
    const rosterActions = actions();
    renderRoster(undefined, rosterActions);
    const toggle = screen.getByRole('button', { name: 'Suspend: Mia Torres' });
    await user.click(toggle);
    expect(toggle).toHaveAttribute('aria-expanded', 'true');
    await user.type(screen.getByLabelText('Why Mia Torres is being suspended'), 'Unsigned entries');
    await user.keyboard('{Escape}');
    expect(screen.queryByLabelText('Why Mia Torres is being suspended')).toBeNull();
    expect(toggle).toHaveFocus();
    expect(toggle).toHaveAttribute('aria-expanded', 'false');
    expect(rosterActions.suspend).not.toHaveBeenCalled();
  });
});
