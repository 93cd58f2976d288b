// The page's content-security policy, built from the deployment values. The build writes it into
// index.html as a meta element; the desktop shell sends its own policy as a header as well.
import type { Deployment } from './deployment.ts';

export function pagePolicy(d: Deployment): string {
  const storage = `https://*.${d.objectStorageDomain}`;
  const directives: [string, string[]][] = [
    ['default-src', ["'self'"]],
    ['script-src', ["'self'"]],
    ['style-src', ["'self'", "'unsafe-inline'"]],
    ['img-src', ["'self'", 'data:', 'blob:', storage]],
    ['font-src', ["'self'"]],
    ['connect-src', ["'self'", d.serviceOrigin, storage, d.tileServer]],
    ['worker-src', ["'self'", 'blob:']],
    ['child-src', ['blob:']],
    ['frame-src', [d.serviceOrigin]],
    ['object-src', ["'none'"]],
    ['base-uri', ["'self'"]],
    ['form-action', ["'none'"]],
  ];
  return directives.map(([name, sources]) => `${name} ${sources.join(' ')}`).join('; ');
}
