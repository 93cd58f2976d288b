// The digests the device attestations sign, over the UTF-8 bytes of their text.

async function sha256(text: string): Promise<Uint8Array> {
  return new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
}

function base64(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

/** Standard base64, with padding, of the SHA-256 digest of the text. */
export async function sha256Base64(text: string): Promise<string> {
  return base64(await sha256(text));
}

/** Base64url without padding of the SHA-256 digest of the action, a line feed and the request body. */
export async function requestHashOf(action: string, body: string): Promise<string> {
  return base64(await sha256(`${action}\n${body}`))
    .replace(/\+/g, '-')
    .replace(/\//g, '_')
    .replace(/=+$/, '');
}
