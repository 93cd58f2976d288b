import { phoneRuntime } from '../../native/phoneRuntime';
import { pageLocation } from './pageLocation';
import { inDesktopShell, isPhone } from './platform';
import { shellGlobal } from './shellGlobal';

const PHONE_HANDLED = /^(tel|sms|mailto):/;

/** Opens an address outside the client; settles once it has been handed over. */
export async function openExternal(url: string): Promise<void> {
  if (isPhone()) {
    const browser = await phoneRuntime().loadPlugin('Browser');
    if (PHONE_HANDLED.test(url)) pageLocation.assign(url);
    else await browser.open({ url });
    return;
  }
  const opener = inDesktopShell() ? shellGlobal()?.opener : undefined;
  if (opener && typeof opener.openUrl === 'function') {
    await opener.openUrl(url);
    return;
  }
  window.open(url, '_blank', 'noopener');
}
