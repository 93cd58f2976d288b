// Addresses the account area hands to the system: the service's own pages only over https, and
// the authenticator's set-up address only as otpauth:. Anything else is refused (null).

/** The address when it parses and uses https. */
export function httpsAddress(url: string): string | null {
  try {
    return new URL(url).protocol === 'https:' ? url : null;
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
