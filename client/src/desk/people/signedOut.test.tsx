import { render, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { AccountLookup } from './AccountLookup';
import { PeopleList } from './PeopleList';
import { PersonPage } from './PersonPage';

const expired = () => vi.fn().mockRejectedValue(new ApiError('unauthorized', 'Expired.', 401));

describe('a 401 leaves the people page', () => {
  it.each([
    [
      'the people list',
      (onSignedOut: () => void) => (
        <PeopleList
          api={{ people: expired() } as unknown as ApiClient}
          onOpenChat={vi.fn()}
          onSignedOut={onSignedOut}
        />
      ),
    ],
    [
      'a person',
      (onSignedOut: () => void) => (
        <PersonPage
          api={{ person: expired() } as unknown as ApiClient}
          id="p-1"
          onBack={vi.fn()}
          onOpenChat={vi.fn()}
          onSignedOut={onSignedOut}
        />
      ),
    ],
  ])('from %s', async (_what, page) => {
    const onSignedOut = vi.fn();
    render(page(onSignedOut));
    await waitFor(() => expect(onSignedOut).toHaveBeenCalled());
  });

  it('from the look-up', async () => {
    const onSignedOut = vi.fn();
    const { getByLabelText } = render(
      <AccountLookup
        api={{ lookupUser: expired() } as unknown as ApiClient}
        onSignedOut={onSignedOut}
        onRoster={vi.fn()}
      />,
    );
    await userEvent.setup({ delay: null }).type(getByLabelText('Their email address'), 'a@x.test{Enter}');
    await waitFor(() => expect(onSignedOut).toHaveBeenCalled());
  });
});
