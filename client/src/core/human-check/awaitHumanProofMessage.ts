// Waits for the service's human-check page to answer by a window message.
import { HUMAN_CHECK_TIMEOUT_MS, HUMAN_PROOF_MESSAGE_TYPE } from './request';

export interface HumanProofWait {
  /** The token of a passed check, or null when it ended without one, was cancelled or timed out. */
  result: Promise<string | null>;
  cancel(): void;
}

function originOf(site: string): string {
  try {
    return new URL(site).origin;
  } catch {
    return site;
  }
}

/**
 * Only messages sent from the site's exact origin with the type "quorvel-human-proof" count: a
 * non-empty token ends the wait with it, a true `off` or `error` ends it with null. Everything else
 * is ignored. However the wait ends, the listener and the timer are gone afterwards.
 */
export function awaitHumanProofMessage(
  target: Window,
  site: string,
  timeoutMs: number = HUMAN_CHECK_TIMEOUT_MS,
): HumanProofWait {
  const siteOrigin = originOf(site);
  let settle: (token: string | null) => void = () => {};
  const result = new Promise<string | null>((resolve) => (settle = resolve));
  let ended = false;

  const onMessage = (event: MessageEvent) => {
    if (event.origin !== siteOrigin) return;
    const data: unknown = event.data;
    if (typeof data !== 'object' || data === null) return;
    const message = data as { type?: unknown; token?: unknown; off?: unknown; error?: unknown };
    if (message.type !== HUMAN_PROOF_MESSAGE_TYPE) return;
    if (typeof message.token === 'string' && message.token.length > 0) end(message.token);
    else if (message.off || message.error) end(null);
  };

  const timer = setTimeout(() => end(null), timeoutMs);
  target.addEventListener('message', onMessage);

  function end(token: string | null): void {
    if (ended) return;
    ended = true;
    clearTimeout(timer);
    target.removeEventListener('message', onMessage);
    settle(token);
  }

  return { result, cancel: () => end(null) };
}
