import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { CardHoldNotice } from './CardHoldNotice';

describe('CardHoldNotice', () => {
  it('offers the card-hold page again, and goes once it has opened', async () => {
    const onOpened = vi.fn();
    const openAddress = vi.fn().mockRejectedValueOnce(new Error('refused')).mockResolvedValueOnce(undefined);
    render(
      <CardHoldNotice
        hold={{ jobId: 'job-1', url: 'https://pay.test/h' }}
        onOpened={onOpened}
        openAddress={openAddress}
      />,
    );
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Your job is posted, but the page for the hold on your card did not open. Mechanics are told once the hold is placed.',
    );
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Open the card-hold page' })));
    expect(screen.getByText(/did not open this time either/)).toBeInTheDocument();
    expect(onOpened).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Open the card-hold page' })));
    expect(openAddress).toHaveBeenCalledWith('https://pay.test/h');
    expect(onOpened).toHaveBeenCalledTimes(1);
  });

  it('offers no link for an address that may not be opened', () => {
    render(<CardHoldNotice hold={{ jobId: 'job-1', url: null }} onOpened={() => {}} />);
    expect(screen.getByRole('alert')).toHaveTextContent(
      'Your job is posted, but the page for the hold on your card did not open. Mechanics are told once the hold is placed.',
    );
    expect(screen.queryByRole('button')).toBeNull();
  });
});
