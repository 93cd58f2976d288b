// Browser flows of the settings hub against the fake service: two-step sign-in turned on with a
// code computed from the secret the page shows, then used to sign in again; the theme changed
// from the appearance page, restyling the whole client at once; another device signed out from
// the security page. Screenshots of each page are left in client/test-results.
import type { Page } from 'playwright-core';
import { signInToService } from '../../fake-service/testing/testCalls';
import { totpCode } from '../../fake-service/state/totp';
import { check, clientPage, MECHANIC, OPERATOR, signInThroughPage, type Flow } from '../flow';
import { expectFocusOn } from '../keyboard';
import { look } from '../look';

async function openAccount(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Account', exact: true }).click();
  await page.getByRole('heading', { name: 'Settings', level: 1 }).waitFor();
}

async function openSettingsPage(page: Page, row: string): Promise<void> {
  await page.getByRole('button', { name: new RegExp(`^${row}`) }).click();
  await page.getByRole('heading', { name: row, level: 1 }).waitFor();
}

/** The look of the client's canvas and tab bar as the page has drawn them. */
const drawnColours = (page: Page) =>
  page.evaluate(() => ({
    theme: document.documentElement.dataset.theme,
    body: getComputedStyle(document.body).backgroundColor,
    tabBar: getComputedStyle(document.querySelector('.tabbar .tab.active')!).color,
    label: getComputedStyle(document.querySelector('.menu-label, .choice-label, h1')!).color,
  }));

export const SETTINGS_FLOWS: Flow[] = [
  {
    name: 'an operator turns two-step sign-in on with a code of the secret, signs out and back in with a code',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, OPERATOR);
      await page.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
      await openAccount(page);
      await look(page, 'settings-menu');
      await openSettingsPage(page, 'Sign-in and security');
      await page.getByRole('button', { name: 'Set up two-step sign-in' }).click();
      const key = (await page.locator('.settings-key').first().textContent())?.trim() ?? '';
      check(/^[A-Z2-7]{32}$/.test(key), `the key shown is "${key}"`);
      await look(page, 'settings-two-step-setup');

      await page.getByLabel('Code from your authenticator app').fill(totpCode(key, Date.now()));
      await page.getByRole('button', { name: 'Turn it on' }).click();
      await page.getByText('Two-step sign-in is on.').waitFor();
      await page.getByText('8 recovery codes left.').waitFor();
      await look(page, 'settings-two-step-on');

      await page.getByRole('button', { name: 'Sign out', exact: true }).click();
      await page.getByRole('button', { name: 'Sign in' }).waitFor();
      await signInThroughPage(page, OPERATOR);
      await page.getByLabel('Authentication code').fill(totpCode(key, Date.now()));
      await page.getByRole('button', { name: 'Verify' }).click();
      await page.getByRole('heading', { name: 'Your jobs' }).first().waitFor();
      const mfa = ctx.service.requests.filter((r) => r.path === '/api/v1/auth/session/mfa').at(-1);
      check(mfa?.status === 200, `the code sign-in answered ${mfa?.status}`);
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a mechanic changes the theme and the whole client restyles at once',
    async run(ctx) {
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await openAccount(page);
      await openSettingsPage(page, 'Appearance');
      await page.getByRole('radio', { name: 'Dark', exact: true }).check();
      const dark = await drawnColours(page);
      await page.getByRole('radio', { name: 'Light', exact: true }).check();
      const light = await drawnColours(page);
      check(dark.theme === 'dark' && light.theme === 'light', `themes ${dark.theme} then ${light.theme}`);
      check(dark.body !== light.body, `the canvas stayed ${dark.body}`);
      check(dark.tabBar !== light.tabBar, `the tab bar stayed ${dark.tabBar}`);
      check(dark.label !== light.label, `the text stayed ${dark.label}`);
      const stored = await page.evaluate(() => localStorage.getItem('quorvel.theme'));
      check(stored === 'light', `stored theme ${stored}`);
      // From the keyboard: the arrows change the theme, the radio keeps the focus and the theme now
      // on is read out.
      const said = page.getByRole('status');
      for (const [key, name, sentence] of [
        ['ArrowRight', 'Dark', 'Dark theme on.'],
        ['ArrowLeft', 'Light', 'Light theme on.'],
        ['ArrowLeft', 'Same as this device', /^(Light|Dark) theme on, as this device is set\.$/],
        ['ArrowRight', 'Light', 'Light theme on.'],
      ] as const) {
        await page.keyboard.press(key);
        const radio = page.getByRole('radio', { name, exact: name !== 'Same as this device' });
        await expectFocusOn(page, radio, `${key} to ${name}`);
        check(await radio.isChecked(), `${name} is not chosen after ${key}`);
        await said.filter({ hasText: sentence }).waitFor();
      }
      await look(page, 'settings-appearance');

      // The menu names the choice, and the page comes back to it.
      await page.getByRole('button', { name: 'Settings' }).click();
      await page.getByText('Light', { exact: true }).waitFor();
      await openSettingsPage(page, 'Profile');
      await look(page, 'settings-profile');
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
  {
    name: 'a mechanic signs another device out, and sees its blocks and why it cannot close the account',
    async run(ctx) {
      // "Another device": a session opened straight against the service.
      const elsewhere = await signInToService(ctx.service, MECHANIC, 'Quorvel on iPhone');
      const { page, errors } = await clientPage(ctx);
      await signInThroughPage(page, MECHANIC);
      await openAccount(page);
      await openSettingsPage(page, 'Sign-in and security');
      const other = page.locator('.settings-item', { hasText: 'Quorvel on iPhone' });
      await other.waitFor();
      await look(page, 'settings-security');
      await other.getByRole('button', { name: 'Sign this device out' }).click();
      await other.waitFor({ state: 'detached' });
      const me = await fetch(`${ctx.service.apiBaseUrl}/me`, {
        headers: { Authorization: `Bearer ${elsewhere}` },
      });
      check(me.status === 401, `the signed-out device still gets ${me.status}`);

      await page.getByRole('button', { name: 'Settings' }).click();
      await openSettingsPage(page, 'Blocked people');
      await page.getByText('Cole Brandt').waitFor();
      await look(page, 'settings-blocked');

      await page.getByRole('button', { name: 'Settings' }).click();
      await openSettingsPage(page, 'Delete account');
      // From the keyboard: the refusal's reason takes the focus and is read; OK gives it back.
      const deleteAccount = page.getByRole('button', { name: 'Delete my account…' });
      await deleteAccount.focus();
      await page.keyboard.press('Enter');
      await expectFocusOn(
        page,
        // The line itself, inside its live region, so what takes the focus is read as its words.
        page.getByRole('status').locator('p', { hasText: 'You have a job in progress.' }),
        'the deletion refused',
      );
      await look(page, 'settings-delete-refused');
      await page.keyboard.press('Tab');
      await expectFocusOn(page, page.getByRole('button', { name: 'OK' }), 'Tab to OK');
      await page.keyboard.press('Enter');
      await expectFocusOn(page, deleteAccount, 'the refusal answered');
      check(
        !ctx.service.requests.some((r) => r.method === 'POST' && r.path === '/api/v1/me/deletion'),
        'a refused deletion sent the deletion anyway',
      );
      check(errors.length === 0, `page errors: ${errors.join('; ')}`);
      await page.close();
    },
  },
];
