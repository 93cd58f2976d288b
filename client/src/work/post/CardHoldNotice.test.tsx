import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { CARD_HOLD_NOT_OPENED_TEXT, CardHoldNotice, OPEN_CARD_HOLD_LABEL } from './CardHoldNotice';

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
    expect(screen.getByRole('alert')).toHaveTextContent(CARD_HOLD_NOT_OPENED_TEXT);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: OPEN_CARD_HOLD_LABEL })));
    expect(screen.getByText(/did not open this time either/)).toBeInTheDocument();
    expect(onOpened).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: OPEN_CARD_HOLD_LABEL })));
    expect(openAddress).toHaveBeenCalledWith('https://pay.test/h');
    expect(onOpened).toHaveBeenCalledTimes(1);
  });

  it('offers no link for an address that may not be opened', () => {
    render(<CardHoldNotice hold={{ jobId: 'job-1', url: null }} onOpened={() => {}} />);
    expect(screen.getByRole('alert')).toHaveTextContent(CARD_HOLD_NOT_OPENED_TEXT);
    expect(screen.queryByRole('button')).toBeNull();
  });
});
