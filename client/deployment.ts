// Reads and checks the deployment values (hosts, update key) and the program version that both
// builds share: the one check of the deployment file. The client build bakes them in as
// constants, and the desktop shell's build takes them from deployment-values.ts; see
// ../deploy/README.md.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export interface Deployment {
  serviceOrigin: string;
  webSiteOrigin: string;
  objectStorageDomain: string;
  tileServer: string;
  updatePublicKey: string;
  /** The service is the plain-http stand-in on loopback (see ../deploy/README.md). */
  plainHttpService?: boolean;
}

// Scheme, host and port only: no path, query or user information.
const HTTP_ORIGIN = /^https?:\/\/[^/?#@\s]+$/;
const LOOPBACK_HTTP_ORIGIN = /^http:\/\/(127\.\d+\.\d+\.\d+|localhost)(:\d+)?$/;

const here = dirname(fileURLToPath(import.meta.url));
export const deployDir = resolve(here, '../deploy');

export function readDeployment(file = process.env.QUORVEL_DEPLOY_FILE): Deployment {
  const path = file ? resolve(file) : resolve(deployDir, 'deployment.json');
  const values = JSON.parse(readFileSync(path, 'utf8')) as Partial<Deployment>;
  for (const key of [
    'serviceOrigin',
    'webSiteOrigin',
    'objectStorageDomain',
    'tileServer',
    'updatePublicKey',
  ] as const) {
    if (typeof values[key] !== 'string' || values[key] === '') {
      throw new Error(`${path}: "${key}" must be a non-empty string`);
    }
  }
  for (const key of ['serviceOrigin', 'webSiteOrigin', 'tileServer'] as const) {
    if (!HTTP_ORIGIN.test(values[key] ?? '')) {
      throw new Error(`${path}: "${key}" must be an http(s) origin`);
    }
  }
  if (values.plainHttpService !== undefined && typeof values.plainHttpService !== 'boolean') {
    throw new Error(`${path}: "plainHttpService" must be true or false`);
  }
  if (values.plainHttpService && !LOOPBACK_HTTP_ORIGIN.test(values.serviceOrigin ?? '')) {
    throw new Error(`${path}: "plainHttpService" is only for a loopback http service origin`);
  }
  return values as Deployment;
}

export function readVersion(): string {
  return readFileSync(resolve(deployDir, 'version.txt'), 'utf8').trim();
}
