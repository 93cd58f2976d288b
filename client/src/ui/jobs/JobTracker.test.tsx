import { describe, expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import { JobTracker } from './JobTracker';
import { StatusPill, UrgencyPill, UrgencyText } from './Pills';

const segStates = (container: HTMLElement) =>
  [...container.querySelectorAll('.tracker-seg')].map((li) => li.className.replace('tracker-seg ', ''));

describe('JobTracker', () => {
  it.each([
    ['SUBMITTED', 'Progress: not started', ['next', 'next', 'next', 'next'], null],
    ['MATCHED', 'Progress: Matched', ['now', 'next', 'next', 'next'], 'Matched'],
    ['EN_ROUTE', 'Progress: On the way', ['done', 'now', 'next', 'next'], 'On the way'],
    ['IN_PROGRESS', 'Progress: Working', ['done', 'done', 'now', 'next'], 'Working'],
    ['COMPLETE', 'Progress: done', ['done', 'done', 'done', 'done'], null],
  ] as const)('shows %s on the four-step bar', (status, label, states, current) => {
    const { container } = render(<JobTracker status={status} viewer="operator" airport="KAPA" tail="N1" />);
    expect(screen.getByRole('list', { name: label })).toHaveClass('tracker-bar');
    expect(segStates(container)).toEqual(states);
    const now = container.querySelector('[aria-current="step"]');
    expect(now?.querySelector('.tracker-label')?.textContent ?? null).toBe(current);
    expect(container.querySelectorAll('.tracker-fill')).toHaveLength(4);
  });

  it('shows no bar to a candidate or on a cancelled job, and no empty detail', () => {
    const { container, rerender } = render(<JobTracker status="MATCHED" viewer="candidate" />);
    expect(screen.getByText('Taken')).toHaveClass('tracker-headline');
    expect(container.querySelector('.tracker-bar')).toBeNull();

    rerender(<JobTracker status="CANCELLED" viewer="operator" />);
    expect(screen.getByText('This job was cancelled.')).toHaveClass('tracker-detail');
    expect(container.querySelector('.tracker-bar')).toBeNull();

    rerender(<JobTracker status="SUBMITTED" viewer="mechanic" />);
    expect(screen.getByText('Waiting')).toBeInTheDocument();
    expect(container.querySelector('.tracker-detail')).toBeNull();
  });

  it('reads out its words politely, never the controls that follow the bar', () => {
    const { container } = render(
      <JobTracker status="MATCHED" viewer="mechanic" airport="KAPA">
        <button>I'm on my way</button>
      </JobTracker>,
    );
    const section = container.querySelector('section.tracker')!;
    const live = section.querySelector('[aria-live="polite"]')!;
    expect(live).toHaveTextContent('Head to KAPATap when you set off.');
    expect(live.querySelector('button')).toBeNull();
    expect(section.querySelectorAll('[aria-live]')).toHaveLength(1);
    expect(section.closest('[aria-live]')).toBe(null);
    expect(section.lastElementChild).toBe(screen.getByRole('button'));
  });

  it('renders names from the service as text', () => {
    const { container } = render(
      <JobTracker status="EN_ROUTE" viewer="operator" mechanicName="<b>x</b>" airport="<i>KAPA</i>" />,
    );
    expect(container.querySelector('b, i')).toBeNull();
    expect(screen.getByText('<b>x</b> is on the way')).toBeInTheDocument();
  });
});

describe('pills', () => {
  it('carry the value in their classes and the word as text', () => {
    const { container } = render(
      <>
        <UrgencyPill urgency="GROUNDED_NOW" />
        <StatusPill status="IN_PROGRESS" />
        <UrgencyText urgency="WITHIN_24H" />
      </>,
    );
    const [urgency, status, text] = [...container.querySelectorAll('span')];
    expect(urgency.className).toBe('urgency grounded_now');
    expect(urgency).toHaveTextContent('Grounded now');
    expect(status.className).toBe('status status-in_progress');
    expect(status).toHaveTextContent('In progress');
    expect(text.className).toBe('urgency-text within_24h');
    expect(text.textContent).toBe('Within 24 hours · ');
  });
});
