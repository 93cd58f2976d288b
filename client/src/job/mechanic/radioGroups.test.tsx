// The job page's radio groups take one Tab stop and move with the arrow keys.
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { jobFixture } from '../../../test/fixtures';
import { MechanicAnswerForm } from './MechanicAnswerForm';
import { StarRating } from '../page/StarRating';

function Stars() {
  const [value, setValue] = useState(0);
  return <StarRating value={value} onChange={setValue} />;
}

const answerForm = () => (
  <MechanicAnswerForm
    api={{ respondToJob: async () => {}, withdrawResponse: async () => {} }}
    job={jobFixture({ matchMode: 'CHOOSE', budgetCents: null, quoteDefaults: null })}
    onChanged={() => {}}
  />
);

const groups = [
  { group: 'Can be there in', ui: answerForm, first: '15 min', second: '30 min', last: '2 hr' },
  { group: 'Rating', ui: () => <Stars />, first: '1 star', second: '2 stars', last: '5 stars' },
];

describe.each(groups)('the $group radio group', ({ group, ui, first, second, last }) => {
  const checked = () =>
    screen.getAllByRole('radio').filter((radio) => radio.getAttribute('aria-checked') === 'true');

  it('is one Tab stop, on the first choice while none is chosen', async () => {
    const user = userEvent.setup();
    render(ui());
    const radios = screen.getAllByRole('radio');
    expect(screen.getByRole('radiogroup', { name: group })).toBeInTheDocument();
    expect(radios.filter((radio) => radio.tabIndex === 0)).toEqual([
      screen.getByRole('radio', { name: first }),
    ]);
    screen.getByRole('radio', { name: first }).focus();
    await user.tab();
    expect(document.activeElement?.getAttribute('role')).not.toBe('radio');
  });

  it.each([
    ['{ArrowRight}', 'second'],
    ['{ArrowDown}', 'second'],
    ['{ArrowLeft}', 'last'],
    ['{ArrowUp}', 'last'],
    ['{End}', 'last'],
    ['{ArrowRight}{Home}', 'first'],
  ] as const)('%s from the first chooses the %s, moving focus and the Tab stop', async (keys, where) => {
    const user = userEvent.setup();
    render(ui());
    const names = { first, second, last };
    screen.getByRole('radio', { name: first }).focus();
    await user.keyboard(keys);
    const target = screen.getByRole('radio', { name: names[where] });
    expect(target).toHaveFocus();
    expect(checked()).toEqual([target]);
    expect(screen.getAllByRole('radio').filter((radio) => radio.tabIndex === 0)).toEqual([target]);
  });
});

describe('the arrival-time choices', () => {
  it('are a group named for its chips and described by the question it answers', () => {
    render(answerForm());
    const group = screen.getByRole('radiogroup', { name: 'Can be there in' });
    expect(group).toHaveAccessibleDescription('How soon can you be at the aircraft?');
    expect(screen.getByRole('radio', { name: '45 min' })).toBeInTheDocument();
  });
});
