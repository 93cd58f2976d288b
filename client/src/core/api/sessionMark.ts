// What a session's answers may leave on this device: an answer or a queued write belongs to the
// session its request went out under, and is stored only while that session lasts. A sign-out, an
// account deletion or a 401 that ends it while the request is on its way leaves nothing behind.
import type { TokenStore } from '../stores/tokenStore';

/** Whether the session a request went out under is still the one held. */
export type SessionMark = () => boolean;

/** Marks the session held now (its token, or none while signed out); take it as the request goes out. */
export function sessionMark(tokens: TokenStore): SessionMark {
  const token = tokens.get();
  return () => tokens.get() === token;
}
