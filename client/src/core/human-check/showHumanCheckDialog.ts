// The human check: a small modal dialog that frames the service's human-check page and waits for
// its answer. It is built straight into the page with fixed styles, whatever the theme, so that it
// works before and outside the app's own screens.
import { awaitHumanProofMessage } from './awaitHumanProofMessage';
import { humanCheckUrl } from './humanCheckUrl';
import { HUMAN_CHECK_TIMEOUT_MS } from './request';

const LABEL = "Checking you're a person";

function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  style: Partial<CSSStyleDeclaration>,
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  Object.assign(node.style, style);
  return node;
}

/** Shows the human check for one action; resolves to its token, or null without one. */
export async function showHumanCheckDialog(action: string, site: string): Promise<string | null> {
  const layer = element('div', {
    position: 'fixed',
    inset: '0',
    zIndex: '1000',
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    background: 'rgba(0, 0, 0, 0.45)',
    padding: '16px',
  });
  layer.setAttribute('role', 'dialog');
  layer.setAttribute('aria-modal', 'true');
  layer.setAttribute('aria-label', LABEL);

  const panel = element('div', {
    background: '#fff',
    color: '#111',
    borderRadius: '8px',
    padding: '16px',
    width: '100%',
    maxWidth: '360px',
    textAlign: 'center',
    fontFamily: 'inherit',
  });

  const heading = element('p', { fontWeight: '600', margin: '0 0 8px' });
  heading.textContent = `${LABEL}…`;

  const frame = element('iframe', { border: '0', width: '100%', height: '90px', display: 'block' });
  frame.title = LABEL;
  frame.src = humanCheckUrl(site, action, window.location.origin);

  const cancelButton = element('button', { marginTop: '8px' });
  cancelButton.type = 'button';
  cancelButton.textContent = 'Cancel';

  panel.append(heading, frame, cancelButton);
  layer.append(panel);

  const wait = awaitHumanProofMessage(window, site, HUMAN_CHECK_TIMEOUT_MS);
  cancelButton.addEventListener('click', () => wait.cancel());
  document.body.append(layer);
  try {
    return await wait.result;
  } finally {
    layer.remove();
  }
}
