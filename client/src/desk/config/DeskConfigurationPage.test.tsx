import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { installFakePhone } from '../../../test/fakePhone';
import { DeskSection } from '../DeskSection';
import { DeskConfigurationPage } from './DeskConfigurationPage';
import type { ConfigLine, DeskConfigData } from '../../core/api/records/deskConfig';

const line = (key: string, state: ConfigLine['state'], fields: Partial<ConfigLine> = {}): ConfigLine => ({
  key,
  label: key[0]!.toUpperCase() + key.slice(1),
  state,
  detail: `${key} detail`,
  ...fields,
});

function config(fields: Partial<DeskConfigData> = {}): DeskConfigData {
  return {
    lines: [line('airports', 'ok'), line('alerting', 'not_configured'), line('email', 'degraded')],
    summary: { total: 3, working: 1, broken: 1, toDo: 1, onPurpose: 0 },
    builds: [
      { platform: 'Windows', version: '0.3.8', devices: 2, stale: false },
      { platform: 'iOS', version: '0.2.9', devices: 3, stale: true },
      { platform: null, version: null, devices: 1, stale: true },
    ],
    minimumVersion: '0.3.0',
    deadLetters: [],
    ...fields,
  };
}

function renderConfig(api: Record<string, ReturnType<typeof vi.fn>>) {
  render(
    <DeskConfigurationPage
      api={api as unknown as ApiClient}
      owner={false}
      onGo={vi.fn()}
      onOpenJob={vi.fn()}
    />,
  );
  return userEvent.setup({ delay: null });
}

const panelOf = (label: string) => screen.getByText(label, { selector: 'b' }).closest('li') as HTMLElement;

describe('DeskConfigurationPage', () => {
  it.each([
    [{ total: 3, working: 1, broken: 1, toDo: 1, onPurpose: 0 }, '1 of 3 not working.', 'desk-warning'],
    [
      { total: 4, working: 2, broken: 0, toDo: 1, onPurpose: 1 },
      '2 of 4 working, 1 still to set up, 1 off on purpose.',
      'desk-callout',
    ],
    [
      { total: 4, working: 3, broken: 0, toDo: 1, onPurpose: 0 },
      '3 of 4 working, 1 still to set up.',
      'desk-callout',
    ],
    [
      { total: 2, working: 2, broken: 0, toDo: 0, onPurpose: 0 },
      'Everything is configured and working.',
      'desk-ok',
    ],
  ])('sums up %j', async (summary, text, style) => {
    renderConfig({ deskConfig: vi.fn().mockResolvedValue(config({ summary })) });
    expect((await screen.findByText(text)).closest('p')).toHaveClass(style);
  });

  it('marks urgent lines, offers a line step only where it has one, and counts devices below the oldest build', async () => {
    renderConfig({ deskConfig: vi.fn().mockResolvedValue(config()) });
    expect(await screen.findByText('Degraded')).toHaveClass('chip alert');
    expect(panelOf('Email')).toHaveClass('desk-panel urgent');
    expect(
      within(panelOf('Airports')).getByRole('button', { name: 'Import every airport' }),
    ).toBeInTheDocument();
    expect(within(panelOf('Alerting')).queryByRole('button')).toBeNull();
    expect(
      screen.getByText(
        /can read but cannot accept, close out, correct or cancel, 4 devices below it right now\.$/,
      ),
    ).toBeInTheDocument();
    expect(screen.getByText('Unknown platform · from before builds reported a version')).toBeInTheDocument();
    expect(screen.getAllByText('· refused irreversible operations')).toHaveLength(2);
  });

  it('offers the test alert once alerting is configured, and opens the steps only when nothing holds the line back', async () => {
    const setup = { onPurpose: '', waitsOn: '', steps: ['Set ALERT_WEBHOOK.'] };
    renderConfig({
      deskConfig: vi.fn().mockResolvedValue(
        config({
          lines: [
            line('alerting', 'down', { setup }),
            line('texts', 'not_configured', { setup: { ...setup, onPurpose: 'Email covers it.' } }),
          ],
        }),
      ),
    });
    const alerting = await screen.findByText('Alerting', { selector: 'b' });
    expect(
      within(alerting.closest('li')!).getByRole('button', { name: 'Send a test alert' }),
    ).toBeInTheDocument();
    expect(within(alerting.closest('li')!).getByText('How to turn it on').closest('details')).toHaveAttribute(
      'open',
    );
    const texts = panelOf('Texts');
    expect(texts).toHaveTextContent('Off on purpose. Email covers it.');
    expect(within(texts).getByText('If you decide to turn it on').closest('details')).not.toHaveAttribute(
      'open',
    );
  });

  it('shows a step’s answer under its own button, bad when it did not work, disabling every step meanwhile', async () => {
    let finish: (value: unknown) => void = () => {};
    const runConfigStep = vi.fn().mockReturnValue(new Promise((done) => (finish = done)));
    const deskConfig = vi.fn().mockResolvedValue(config());
    const user = renderConfig({ deskConfig, runConfigStep });
    await user.click(await screen.findByRole('button', { name: 'Import every airport' }));
    expect(screen.getByRole('button', { name: 'Importing… (a minute or two)' })).toHaveAttribute(
      'aria-disabled',
      'true',
    );
    expect(screen.getByRole('button', { name: 'Send queued email now' })).toHaveAttribute(
      'aria-disabled',
      'true',
    );
    finish({ ok: false, message: 'The airport file was empty.' });
    const notice = await screen.findByText('The airport file was empty.');
    expect(notice).toHaveClass('notice bad');
    expect(within(panelOf('Airports')).getByText('The airport file was empty.')).toBe(notice);
    expect(runConfigStep).toHaveBeenCalledWith('airports');
    expect(deskConfig).toHaveBeenCalledTimes(2);

    runConfigStep.mockRejectedValueOnce(new ApiError('offline', null, 0));
    const drain = screen.getByRole('button', { name: 'Send queued email now' });
    await vi.waitFor(() => expect(drain).not.toHaveAttribute('aria-disabled'));
    await user.click(drain);
    expect(await screen.findByText('No connection. Nothing was changed.')).toHaveClass('notice bad');
    expect(screen.queryByText('The airport file was empty.')).toBeNull();
  });

  it('retries a message that gave up and says whether it went back in the queue', async () => {
    const letter = {
      id: 'mail-1',
      subject: 'Your job was matched',
      kind: 'email',
      recipient: 'omar@example.com',
      attempts: 8,
      createdAt: '2026-12-15T15:00:00Z',
      lastError: 'Mailbox unavailable (550).',
    };
    const retryMessage = vi
      .fn()
      .mockResolvedValueOnce({ revived: true })
      .mockResolvedValueOnce({ revived: false });
    const user = renderConfig({
      deskConfig: vi.fn().mockResolvedValue(config({ deadLetters: [letter] })),
      retryMessage,
    });
    expect(await screen.findByText('Messages that gave up')).toHaveClass('desk-panel-head urgent');
    expect(screen.getByText('Mailbox unavailable (550).')).toHaveClass('urgent-text');
    await user.click(screen.getByRole('button', { name: 'Retry' }));
    expect(await screen.findByText('Back in the queue. It sends on the next drain.')).toHaveClass('notice');
    await user.click(screen.getByRole('button', { name: 'Retry' }));
    expect(await screen.findByText('It was already back in the queue, or sent.')).toHaveClass('notice bad');
    expect(retryMessage).toHaveBeenCalledWith('mail-1');
  });

  it.each([
    ['a phone', true],
    ['the desktop', false],
  ])('offers to turn on alerts on %s only', async (_where, phone) => {
    const fake = phone ? installFakePhone({ platform: 'ios' }) : null;
    try {
      renderConfig({ deskConfig: vi.fn().mockResolvedValue(config()) });
      await screen.findByText('1 of 3 not working.');
      expect(screen.queryByRole('button', { name: 'Turn on alerts on this phone' }) !== null).toBe(phone);
      expect(screen.getByRole('button', { name: 'Send a test notification' })).toBeEnabled();
    } finally {
      fake?.restore();
    }
  });

  it('is the page of a section key the desk does not know', async () => {
    render(
      <DeskSection
        api={{ deskConfig: vi.fn().mockResolvedValue(config()) } as unknown as ApiClient}
        me={null}
        section="nonsense"
        owner={false}
        onGo={vi.fn()}
        onOpenJob={vi.fn()}
        onOpenChat={vi.fn()}
      />,
    );
    expect(await screen.findByText('1 of 3 not working.')).toBeInTheDocument();
  });
});
