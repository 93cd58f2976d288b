// The address of the service's human-check page for one guarded action.

/** "/human-check" on the site (any path of `site` is replaced) with the keys action and origin. */
export function humanCheckUrl(site: string, action: string, origin: string): string {
  const url = new URL('/human-check', site);
  url.search = new URLSearchParams([
    ['action', action],
    ['origin', origin],
  ]).toString();
  return url.toString();
}
