import { screen, within } from '@testing-library/react';

/** The open confirmation that asks `question`, with its answers no and yes. */
export function confirmation(question: string | RegExp) {
  const dialog = screen.getByRole('dialog', { name: question });
  const [no, yes] = within(dialog).getAllByRole('button');
  return { dialog, no: no!, yes: yes! };
}
