import { describe, expect, it } from 'vitest';
import { resolve } from 'node:path';
import { readDeployment, deployDir } from '../deployment';
import { pagePolicy } from '../page-policy';

describe('page policy', () => {
  it('lists the twelve directives in order with the deployment hosts', () => {
    const policy = pagePolicy(readDeployment(resolve(deployDir, 'loopback.json')));
    expect(policy).toBe(
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; " +
        "img-src 'self' data: blob: https://*.localhost; font-src 'self'; " +
        "connect-src 'self' http://127.0.0.1:47801 https://*.localhost http://127.0.0.1:47802; " +
        "worker-src 'self' blob:; child-src blob:; frame-src http://127.0.0.1:47801; " +
        "object-src 'none'; base-uri 'self'; form-action 'none'",
    );
  });
});
