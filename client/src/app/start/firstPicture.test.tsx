import { act, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { boot } from './boot';
import { firstPictureMarkup, startCheckScript } from './firstPicture';
import { holdActs } from './heldActs';
import { resolveTheme } from '../../ui/theme';
import { loadSignedInFrame } from '../frameChunk';

vi.mock('../../core/alerts/desktopAlerts', () => ({ startDesktopAlerts: vi.fn(async () => () => {}) }));
vi.mock('../../core/alerts/pushAlerts', () => ({ resumePushAlerts: vi.fn() }));

const picture = firstPictureMarkup();

/** The page as index.html draws it: the root with the sign-in page in it. */
function drawnPage(): HTMLElement {
  const root = document.createElement('div');
  root.id = 'root';
  root.setAttribute('data-first-picture', '');
  root.innerHTML = picture;
  document.body.append(root);
  return root;
}

/** Types into a field of the page before any script has taken it over, as the engine does. */
function typeBefore(field: Element | null, text: string) {
  (field as HTMLInputElement).value = text;
}

/** The bodies the client sent, by path. */
function recordRequests() {
  const sent: { path: string; body: unknown }[] = [];
  vi.stubGlobal('fetch', (url: string, init?: RequestInit) => {
    sent.push({ path: new URL(url).pathname, body: init?.body ? JSON.parse(String(init.body)) : null });
    return new Promise<Response>(() => {});
  });
  return sent;
}

describe('the first picture', () => {
  let errors: unknown[][];
  beforeEach(() => {
    errors = [];
    vi.spyOn(console, 'error').mockImplementation((...args: unknown[]) => void errors.push(args));
  });
  afterEach(async () => {
    // The frame's chunk, which the boot asks for once its page is painted, arrives while the page
    // is still here.
    await loadSignedInFrame();
    document.body.innerHTML = '';
    localStorage.clear();
    delete document.documentElement.dataset.start;
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('is the sign-in page, and the client takes it over as it stands, elements and all', async () => {
    const root = drawnPage();
    const email = root.querySelector('input[type="email"]');
    expect(email).not.toBeNull();
    expect(root.textContent).toContain('Forgot your password?');
    await act(async () => {
      boot(root);
    });
    expect(screen.getByLabelText('Email')).toBe(email);
    expect(root.hasAttribute('data-first-picture')).toBe(false);
    // A picture that differed from the client's would be redrawn, with React's complaint.
    expect(errors).toEqual([]);
  });

  it('keeps what was typed and done before the client came: Enter in the password field signs in with it', async () => {
    const sent = recordRequests();
    const root = drawnPage();
    const held = holdActs(root);
    typeBefore(root.querySelector('input[type="email"]'), 'avery@example.com');
    typeBefore(root.querySelector('input[type="password"]'), 'Hangar-four-2026');
    const form = root.querySelector('form')!;
    const sentByEngine = !form.dispatchEvent(new SubmitEvent('submit', { bubbles: true, cancelable: true }));
    expect(sentByEngine).toBe(true); // held: the engine does not send the form itself
    await act(async () => {
      boot(root, held);
    });
    await waitFor(() => expect(sent.map((r) => r.path)).toContain('/api/v1/auth/session'));
    expect(sent.find((r) => r.path === '/api/v1/auth/session')?.body).toMatchObject({
      email: 'avery@example.com',
      password: 'Hangar-four-2026',
    });
    expect(screen.getByLabelText('Email')).toHaveValue('avery@example.com');
    expect(errors).toEqual([]);
  });

  it('does what was held once the client has what was typed, on React’s commits and no timer', async () => {
    const sent = recordRequests();
    const root = drawnPage();
    const held = holdActs(root);
    typeBefore(root.querySelector('input[type="email"]'), 'avery@example.com');
    typeBefore(root.querySelector('input[type="password"]'), 'Hangar-four-2026');
    root.querySelector('form')!.dispatchEvent(new SubmitEvent('submit', { bubbles: true, cancelable: true }));
    // A timer set while the client takes the page over never runs.
    const timer = vi
      .spyOn(window, 'setTimeout')
      .mockImplementation(() => 0 as unknown as ReturnType<typeof setTimeout>);
    await act(async () => {
      boot(root, held);
    });
    timer.mockRestore();
    await waitFor(() => expect(sent.map((r) => r.path)).toContain('/api/v1/auth/session'));
    expect(sent.find((r) => r.path === '/api/v1/auth/session')?.body).toMatchObject({
      email: 'avery@example.com',
      password: 'Hangar-four-2026',
    });
  });

  it('opens the page of a button pressed before the client came', async () => {
    const root = drawnPage();
    const held = holdActs(root);
    const join = [...root.querySelectorAll('button')].find((b) => b.textContent === 'Join as a mechanic');
    join?.click();
    await act(async () => {
      boot(root, held);
    });
    expect(await screen.findByRole('heading', { name: 'Join as a mechanic' })).toBeInTheDocument();
  });

  it('goes with the client’s first render when the start has a session: the frame is drawn instead', async () => {
    localStorage.setItem('quorvel.token', 'tok-returning');
    vi.stubGlobal('fetch', () => new Promise<Response>(() => {}));
    const root = drawnPage();
    await act(async () => {
      boot(root);
    });
    expect(await screen.findByText('Checking your account…')).toBeInTheDocument();
    expect(screen.queryByLabelText('Email')).toBeNull();
    expect(root.hasAttribute('data-first-picture')).toBe(false);
  });
});

describe('the start check', () => {
  const run = () => new Function(startCheckScript())();
  const system = (light: boolean | 'none') =>
    Object.defineProperty(window, 'matchMedia', {
      configurable: true,
      writable: true,
      value:
        light === 'none'
          ? undefined
          : (media: string) => ({ matches: media === '(prefers-color-scheme: light)' && light }),
    });
  afterEach(() => {
    localStorage.clear();
    delete document.documentElement.dataset.start;
    delete document.documentElement.dataset.theme;
    vi.restoreAllMocks();
  });

  it.each([
    { token: null, stored: null, light: false, theme: 'dark', start: undefined },
    { token: null, stored: null, light: true, theme: 'light', start: undefined },
    { token: 'tok', stored: 'dark', light: true, theme: 'dark', start: 'signed-in' },
    { token: 'tok', stored: 'light', light: false, theme: 'light', start: 'signed-in' },
    { token: null, stored: 'sepia', light: 'none' as const, theme: 'dark', start: undefined },
  ])('token $token, stored look $stored, system light $light: $theme, start $start', (c) => {
    if (c.token) localStorage.setItem('quorvel.token', c.token);
    if (c.stored) localStorage.setItem('quorvel.theme', c.stored);
    system(c.light);
    run();
    expect(document.documentElement.dataset.theme).toBe(c.theme);
    expect(document.documentElement.dataset.start).toBe(c.start);
    // The client's own rule reads the same look.
    expect(resolveTheme()).toBe(c.theme);
  });

  it('counts storage that throws as no session and no stored look', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('refused');
    });
    system(true);
    run();
    expect(document.documentElement.dataset.theme).toBe('light');
    expect(document.documentElement.dataset.start).toBeUndefined();
  });
});
