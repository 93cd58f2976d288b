import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { UpdateBanner } from './UpdateBanner';
import type { UpdateState } from '../core/updates/updateState';

const site = 'http://127.0.0.1:47801';

describe('UpdateBanner', () => {
  afterEach(() => {
    delete window.__shellBridge;
  });

  it('offers the restart for a ready update', async () => {
    const onRestart = vi.fn();
    render(
      <UpdateBanner update={{ kind: 'ready', version: '0.3.9' }} onRestart={onRestart} siteOrigin={site} />,
    );
    expect(screen.getByRole('status')).toHaveTextContent('Version 0.3.9 is ready. Restart to update');
    expect(screen.getByRole('status')).toHaveClass('stale');
    const button = screen.getByRole('button', { name: 'Restart to update' });
    expect(button).toHaveClass('link-tail');
    fireEvent.click(button);
    expect(onRestart).toHaveBeenCalledTimes(1);
  });

  it('says the app will reopen while installing', () => {
    render(
      <UpdateBanner
        update={{ kind: 'installing', version: '0.3.9' }}
        onRestart={() => {}}
        siteOrigin={site}
      />,
    );
    expect(screen.getByRole('status')).toHaveTextContent(
      'Installing version 0.3.9. The app will reopen in a moment.',
    );
  });

  it('links a failed installation to the download page, opened outside the shell', async () => {
    const openUrl = vi.fn(async () => {});
    window.__shellBridge = { opener: { openUrl } };
    render(
      <UpdateBanner update={{ kind: 'failed', version: '0.3.9' }} onRestart={() => {}} siteOrigin={site} />,
    );
    expect(screen.getByRole('status')).toHaveTextContent('Version 0.3.9 could not be installed. Get it');
    const link = screen.getByRole('link', { name: 'Get it' });
    expect(link).toHaveAttribute('href', `${site}/download`);
    expect(link).toHaveClass('link-tail');
    fireEvent.click(link);
    expect(openUrl).toHaveBeenCalledWith(`${site}/download`);
  });

  it.each<UpdateState>([
    { kind: 'none' },
    { kind: 'idle' },
    { kind: 'checking' },
    { kind: 'current' },
    { kind: 'unavailable' },
    { kind: 'failed' },
  ])('shows nothing for $kind', (update) => {
    const { container } = render(<UpdateBanner update={update} onRestart={() => {}} siteOrigin={site} />);
    expect(container).toBeEmptyDOMElement();
  });
});
