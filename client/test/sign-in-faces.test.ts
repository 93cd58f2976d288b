import { describe, expect, it } from 'vitest';
import { SIGN_IN_FACES, signInFacePreloads } from '../sign-in-faces';

const build = [
  'assets/index-abc.js',
  'assets/archivo-latin-400-normal-C81ewxNO.woff',
  'assets/archivo-latin-400-normal-C81ewxNO.woff2',
  'assets/archivo-latin-600-normal-3BBy0ZsW.woff2',
  'assets/archivo-latin-700-normal-D9cHMWGj.woff2',
  'assets/newsreader-latin-500-normal-B66TYsaK.woff2',
  'assets/newsreader-latin-400-normal-BFBkh4jY.woff2',
  'assets/ibm-plex-mono-latin-400-normal-DMJ8VG8y.woff2',
];

describe('signInFacePreloads', () => {
  it('asks for the WOFF2 file of each sign-in face, once, as a font fetched with CORS', () => {
    const links = signInFacePreloads(build);
    expect(links.map((link) => link.attrs.href)).toEqual([
      '/assets/archivo-latin-400-normal-C81ewxNO.woff2',
      '/assets/archivo-latin-600-normal-3BBy0ZsW.woff2',
      '/assets/newsreader-latin-500-normal-B66TYsaK.woff2',
      '/assets/ibm-plex-mono-latin-400-normal-DMJ8VG8y.woff2',
    ]);
    for (const link of links)
      expect(link).toMatchObject({
        tag: 'link',
        injectTo: 'head',
        attrs: { rel: 'preload', as: 'font', type: 'font/woff2', crossorigin: '' },
      });
  });

  it.each(SIGN_IN_FACES)('stops the build when %s is missing', (face) => {
    expect(() => signInFacePreloads(build.filter((file) => !file.includes(face)))).toThrow(face);
  });
});
