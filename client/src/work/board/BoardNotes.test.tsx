import { render, screen, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { describe, expect, it } from 'vitest';
import { WorkingAwayNote, WorkScopeNote } from './BoardNotes';

const none = () => undefined;

describe('the notes above the map', () => {
  // A button inside a live region is read as part of every message the region gives.
  it.each<[string, ReactElement, string, string]>([
    [
      'the chosen work',
      <WorkScopeNote
        workChoices={{ applied: true, summary: 'Pistons' }}
        requestedAll={false}
        chooseScope={none}
      />,
      'Showing the work you chose: Pistons.',
      'Show all jobs',
    ],
    [
      'working away from home',
      <WorkingAwayNote
        away={{ miles: 420, line: 'You are about 420 miles from KAPA, where your job alerts are set.' }}
        hideAway={none}
        onOpenWork={none}
      />,
      'You are about 420 miles from KAPA, where your job alerts are set.',
      'Get jobs around here',
    ],
  ])('%s: the region holds the words only, the button stands beside it', (_case, note, words, button) => {
    render(note);
    const region = screen.getByRole('status');
    expect(region).toHaveTextContent(new RegExp(`^${words.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`));
    expect(within(region).queryByRole('button')).toBeNull();
    expect(screen.getByRole('button', { name: button })).toBeInTheDocument();
  });
});
