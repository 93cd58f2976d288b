// Addresses the client hands to the system: the service's own pages only over https, and
// the authenticator's set-up address only as otpauth:. Anything else is refused (null).
import { PLAIN_HTTP_SERVICE_ORIGIN } from '../deployment';

/** The address when it parses and uses https. */
export function httpsAddress(url: string): string | null {
  try {
    return new URL(url).protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

/**
 * An address the service handed out (a card, payment or payout page): https, or, in a build for
 * the plain-http stand-in on loopback, a page of that stand-in's own origin.
 */
export function serviceAddress(
  url: string,
  standIn: string | null = PLAIN_HTTP_SERVICE_ORIGIN,
): string | null {
  if (httpsAddress(url)) return url;
  try {
    const parsed = new URL(url);
    return standIn !== null && parsed.origin === standIn && parsed.username === '' && parsed.password === ''
      ? url
      : null;
  } catch {
    return null;
  }
}

/** The address when it is an authenticator's set-up address (otpauth://totp/… or hotp). */
export function otpauthAddress(url: string): string | null {
  try {
    const parsed = new URL(url);
    return parsed.protocol === 'otpauth:' && (parsed.host === 'totp' || parsed.host === 'hotp') ? url : null;
  } catch {
    return null;
  }
}
