// The deployment values baked in at build time from ../deploy (see deploy/README.md).
export const APP_VERSION: string = __QUORVEL_VERSION__;
export const SERVICE_ORIGIN: string = __QUORVEL_DEPLOYMENT__.serviceOrigin;
export const WEB_SITE_ORIGIN: string = __QUORVEL_DEPLOYMENT__.webSiteOrigin;
export const OBJECT_STORAGE_DOMAIN: string = __QUORVEL_DEPLOYMENT__.objectStorageDomain;
export const TILE_SERVER: string = __QUORVEL_DEPLOYMENT__.tileServer;
/** The service's origin when it is the plain-http stand-in on loopback, whose pages may be opened; else null. */
export const PLAIN_HTTP_SERVICE_ORIGIN: string | null = __QUORVEL_DEPLOYMENT__.plainHttpService
  ? SERVICE_ORIGIN
  : null;
export const API_BASE_URL: string = `${SERVICE_ORIGIN}/api/v1`;
