// The page's content-security policy, defined once for the two places it is delivered: the meta
// element that the client build writes into index.html (the page's own policy, in a browser and
// in the desktop shell alike) and the header that the desktop shell sends with every page it
// serves (its build reads the header's text from here, see deployment-values.ts).
//
// The header carries a little more than the meta element:
// - frame-ancestors 'none': only a header can refuse being framed; a meta element's is ignored;
// - the web site in connect-src and frame-src. A page under two policies gets only what both
//   allow, so in the shell these add nothing to what the page may do: the page never fetches
//   from the web site or frames it (its pages open in the system's browser).
import type { Deployment } from './deployment.ts';

export type PolicyDelivery = 'meta' | 'header';

type Source = string | { headerOnly: string };

export function pagePolicy(d: Deployment, delivery: PolicyDelivery = 'meta'): string {
  const storage = `https://*.${d.objectStorageDomain}`;
  const service = new URL(d.serviceOrigin).origin;
  const site = { headerOnly: new URL(d.webSiteOrigin).origin };
  const tiles = new URL(d.tileServer).origin;
  const directives: [string, Source[]][] = [
    ['default-src', ["'self'"]],
    ['script-src', ["'self'"]],
    ['style-src', ["'self'", "'unsafe-inline'"]],
    ['img-src', ["'self'", 'data:', 'blob:', storage]],
    ['font-src', ["'self'"]],
    ['connect-src', ["'self'", site, service, storage, tiles]],
    ['worker-src', ["'self'", 'blob:']],
    ['child-src', ['blob:']],
    ['frame-src', [site, service]],
    ['object-src', ["'none'"]],
    ['base-uri', ["'self'"]],
    ['form-action', ["'none'"]],
    ['frame-ancestors', [{ headerOnly: "'none'" }]],
  ];
  const delivered = (source: Source): string[] =>
    typeof source === 'string' ? [source] : delivery === 'header' ? [source.headerOnly] : [];
  return directives
    .map(([name, sources]) => [name, sources.flatMap(delivered)] as const)
    .filter(([, sources]) => sources.length > 0)
    .map(([name, sources]) => `${name} ${sources.join(' ')}`)
    .join('; ');
}
