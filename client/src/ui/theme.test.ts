import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { PhonePlugins, PhoneRuntime } from '../native/phoneRuntime';

type ThemeModule = typeof import('./theme');

/** A system preference the test can flip, as the page's media query. */
function fakeSystem(light: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    get matches() {
      return light;
    },
    media: '(prefers-color-scheme: light)',
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
  };
  const matchMedia = vi.fn((media: string) => {
    expect(media).toBe('(prefers-color-scheme: light)');
    return query as unknown as MediaQueryList;
  });
  Object.defineProperty(window, 'matchMedia', { value: matchMedia, configurable: true, writable: true });
  return {
    set(next: boolean) {
      light = next;
      for (const listener of listeners) listener();
    },
  };
}

describe('theme', () => {
  let theme: ThemeModule;
  let setPhoneRuntime: typeof import('../native/phoneRuntime').setPhoneRuntime;
  let events: string[];
  const record = (e: Event) => events.push((e as CustomEvent<string>).detail);

  beforeEach(async () => {
    vi.resetModules();
    theme = await import('./theme');
    ({ setPhoneRuntime } = await import('../native/phoneRuntime'));
    delete document.documentElement.dataset.theme;
    events = [];
    window.addEventListener('quorvel-theme', record);
  });

  afterEach(() => {
    window.removeEventListener('quorvel-theme', record);
    Object.defineProperty(window, 'matchMedia', { value: undefined, configurable: true, writable: true });
    vi.restoreAllMocks();
  });

  it('follows a system in light mode and fires once per real change', () => {
    const system = fakeSystem(true);
    theme.initTheme();
    expect(document.documentElement.dataset.theme).toBe('light');
    expect(events).toEqual(['light']);
    system.set(false);
    expect(document.documentElement.dataset.theme).toBe('dark');
    system.set(false);
    expect(events).toEqual(['light', 'dark']);
  });

  it('choosing the theme already shown stores it and fires nothing', () => {
    fakeSystem(false);
    theme.initTheme();
    events = [];
    theme.chooseTheme('dark');
    expect(localStorage.getItem('quorvel.theme')).toBe('dark');
    expect(events).toEqual([]);
    theme.chooseTheme('light');
    expect(events).toEqual(['light']);
    expect(theme.documentTheme()).toBe('light');
  });

  it('choosing system removes the stored key and wins over it for this run', () => {
    localStorage.setItem('quorvel.theme', 'light');
    expect(theme.themeChoice()).toBe('light');
    theme.chooseTheme('system');
    expect(localStorage.getItem('quorvel.theme')).toBeNull();
    expect(theme.themeChoice()).toBe('system');
  });

  it.each([
    ['light', true, 'light', 'light'],
    ['dark', true, 'dark', 'dark'],
    ['blue', true, 'system', 'light'],
    ['', false, 'system', 'dark'],
    [null, false, 'system', 'dark'],
  ])('stored %j with a light system %s reads %s and resolves %s', (stored, light, choice, resolved) => {
    if (stored !== null) localStorage.setItem('quorvel.theme', stored);
    fakeSystem(light);
    expect(theme.themeChoice()).toBe(choice);
    expect(theme.resolveTheme()).toBe(resolved);
  });

  it('a page without media queries or storage resolves to dark', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('blocked');
    });
    expect(theme.themeChoice()).toBe('system');
    expect(theme.resolveTheme()).toBe('dark');
    theme.chooseTheme('light'); // cannot be stored, holds for this run
    expect(theme.themeChoice()).toBe('light');
    expect(document.documentElement.dataset.theme).toBe('light');
  });

  it('tells the status bar only on a phone and ignores its failures', async () => {
    const setStyle = vi.fn().mockResolvedValue(undefined);
    const phone = (loads: boolean): PhoneRuntime => ({
      isNativePlatform: () => true,
      getPlatform: () => 'android',
      loadPlugin: async <K extends keyof PhonePlugins>(name: K) => {
        if (!loads || name !== 'StatusBar') throw new Error('no plugin');
        return { setStyle } as unknown as PhonePlugins[K];
      },
    });
    let restore = setPhoneRuntime(phone(true));
    theme.chooseTheme('light');
    theme.chooseTheme('dark');
    await Promise.resolve();
    await Promise.resolve();
    expect(setStyle.mock.calls).toEqual([[{ style: 'LIGHT' }], [{ style: 'DARK' }]]);
    restore();

    restore = setPhoneRuntime(phone(false));
    await expect(theme.setStatusBarStyle('light')).resolves.toBeUndefined();
    restore();
    await theme.setStatusBarStyle('light');
    expect(setStyle).toHaveBeenCalledTimes(2);
  });
});
