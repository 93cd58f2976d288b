// The faces the sign-in page draws with (body, buttons, wordmark, field labels). The engine holds
// the first paint of text set in a web font until that font has come, so index.html asks for these
// at once, beside the entry script, rather than once the client has rendered.
export const SIGN_IN_FACES = [
  'archivo-latin-400-normal',
  'archivo-latin-600-normal',
  'newsreader-latin-500-normal',
  'ibm-plex-mono-latin-400-normal',
];

export interface PreloadLink {
  tag: 'link';
  attrs: Record<string, string>;
  injectTo: 'head';
}

/** The preload links for the sign-in faces among the build's files; throws when one is missing. */
export function signInFacePreloads(files: readonly string[]): PreloadLink[] {
  return SIGN_IN_FACES.map((face) => {
    const file = files.find((name) => name.startsWith(`assets/${face}-`) && name.endsWith('.woff2'));
    if (!file) throw new Error(`the sign-in face ${face} is not in the build`);
    return {
      tag: 'link',
      attrs: { rel: 'preload', href: `/${file}`, as: 'font', type: 'font/woff2', crossorigin: '' },
      injectTo: 'head',
    };
  });
}
