import { describe, expect, it } from 'vitest';
import { resolve } from 'node:path';
import { readDeployment, deployDir } from '../deployment';
import { pagePolicy } from '../page-policy';

const loopback = readDeployment(resolve(deployDir, 'loopback.json'));
const shipped = readDeployment(resolve(deployDir, 'deployment.json'));

// Directive name to sources.
function directives(policy: string): Map<string, string[]> {
  return new Map(
    policy.split('; ').map((directive) => {
      const [name, ...sources] = directive.split(' ');
      return [name, sources] as const;
    }),
  );
}

describe('page policy', () => {
  it('gives the page the twelve directives in order with the deployment hosts', () => {
    expect(pagePolicy(loopback)).toBe(
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; " +
        "img-src 'self' data: blob: https://*.localhost; font-src 'self'; " +
        "connect-src 'self' http://127.0.0.1:47801 https://*.localhost http://127.0.0.1:47802; " +
        "worker-src 'self' blob:; child-src blob:; frame-src http://127.0.0.1:47801; " +
        "object-src 'none'; base-uri 'self'; form-action 'none'",
    );
  });

  it("gives the shell's header thirteen, with the web site and frame-ancestors", () => {
    expect(pagePolicy(shipped, 'header')).toBe(
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; " +
        "img-src 'self' data: blob: https://*.storage.quorvel.example; font-src 'self'; " +
        "connect-src 'self' https://www.quorvel.example https://api.quorvel.example " +
        'https://*.storage.quorvel.example https://tiles.openfreemap.org; ' +
        "worker-src 'self' blob:; child-src blob:; " +
        'frame-src https://www.quorvel.example https://api.quorvel.example; ' +
        "object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'",
    );
  });

  it.each([
    ['loopback', loopback],
    ['shipped', shipped],
  ])('never lets the header narrow the page (%s values)', (_name, deployment) => {
    const page = directives(pagePolicy(deployment));
    const header = directives(pagePolicy(deployment, 'header'));
    expect([...header.keys()]).toEqual([...page.keys(), 'frame-ancestors']);
    for (const [name, sources] of page) expect(header.get(name)).toEqual(expect.arrayContaining(sources));
  });
});
