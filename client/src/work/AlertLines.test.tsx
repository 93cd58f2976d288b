import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setDesktopAlertStatus } from '../core/alerts/status';
import type { DesktopAlertStatus } from '../core/alerts/types';
import { installFakePhone } from '../../test/fakePhone';
import { installShellGlobal, setNavigatorPlatform } from '../../test/fakeShellGlobal';
import { AlertStatusLine, DESKTOP_STATUS_READ_MS, desktopAlertText } from './AlertLines';
import { AlertsPrompt, PROMPT_TEXTS } from './AlertsPrompt';

afterEach(() => {
  delete window.__quorvelAlertStatus;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('the desktop alert line', () => {
  it.each<[DesktopAlertStatus, string | null]>([
    ['browser', null],
    ['active', 'Alerts on'],
    ['checking', 'Checking alerts…'],
    ['denied', 'Alerts blocked by macOS'],
    ['ineligible', 'This account does not get job alerts'],
    ['unavailable', 'Alerts unavailable'],
  ])('reads %s as %j', (status, text) => {
    expect(desktopAlertText(status, 'macOS')).toBe(text);
  });

  it.each([
    ['MacIntel', 'Alerts blocked by macOS'],
    ['Win32', 'Alerts blocked by Windows'],
    ['Linux x86_64', 'Alerts blocked by Linux'],
  ])('names the desktop platform on %s, and follows the status every 2 seconds', async (platform, text) => {
    vi.useFakeTimers();
    const bridge = installShellGlobal();
    const restorePlatform = setNavigatorPlatform(platform);
    try {
      render(<AlertStatusLine />);
      expect(document.body.textContent).toBe('');
      setDesktopAlertStatus('denied');
      await act(() => vi.advanceTimersByTimeAsync(DESKTOP_STATUS_READ_MS));
      expect(screen.getByText(text)).toHaveClass('who', 'with-icon');
    } finally {
      restorePlatform();
      bridge.remove();
    }
  });
});

describe('the desktop alert line when alerts are blocked', () => {
  it.each([
    [
      'Linux x86_64',
      'Alerts blocked by Linux',
      "To be alerted, allow notifications for Quorvel in your computer's settings.",
    ],
    [
      'Win32',
      'Alerts blocked by Windows',
      "To be alerted, allow notifications for Quorvel in your computer's settings.",
    ],
    [
      'MacIntel',
      'Alerts blocked by macOS',
      "To be alerted, allow notifications for Quorvel in your Mac's settings.",
    ],
  ])('on %s says what to do', (platform, line, hint) => {
    const bridge = installShellGlobal();
    const restorePlatform = setNavigatorPlatform(platform);
    try {
      setDesktopAlertStatus('denied');
      render(<AlertStatusLine />);
      expect(screen.getByText(line)).toHaveClass('who', 'with-icon');
      expect(screen.getByText(hint)).toBeInTheDocument();
    } finally {
      restorePlatform();
      bridge.remove();
    }
  });

  it('says nothing more while alerts are on', () => {
    const bridge = installShellGlobal();
    try {
      setDesktopAlertStatus('active');
      render(<AlertStatusLine />);
      expect(document.body.textContent).toBe('Alerts on');
    } finally {
      bridge.remove();
    }
  });
});

describe('the phone alert line and the alerts prompt', () => {
  it('shows nothing in a browser', () => {
    render(
      <>
        <AlertStatusLine />
        <AlertsPrompt
          api={{ registerPushToken: vi.fn(), unregisterPushToken: vi.fn() }}
          onOpenJob={() => {}}
          who="mechanic"
        />
      </>,
    );
    expect(document.body.textContent).toBe('');
  });

  it('on a phone with alerts off: says so, asks once, and remembers the answer', () => {
    const phone = installFakePhone({ platform: 'ios' });
    try {
      const api = { registerPushToken: vi.fn(), unregisterPushToken: vi.fn() };
      const view = render(
        <>
          <AlertStatusLine />
          <AlertsPrompt api={api} onOpenJob={() => {}} who="operator" />
        </>,
      );
      expect(screen.getByText('Alerts off: turn on under Account')).toBeInTheDocument();
      const dialog = screen.getByRole('dialog', { name: 'Turn on alerts' });
      expect(dialog).toHaveTextContent(PROMPT_TEXTS.operator);
      // It asks with the focus, and Escape answers "Not now".
      expect(document.activeElement).toBe(dialog);
      fireEvent.keyDown(screen.getByRole('button', { name: 'Not now' }), { key: 'Escape' });
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(localStorage.getItem('quorvel.alertsAsked')).toBe('1');
      view.unmount();
      render(<AlertsPrompt api={api} onOpenJob={() => {}} who="operator" />);
      expect(screen.queryByRole('dialog')).toBeNull();
    } finally {
      phone.restore();
    }
  });
});
