// The signed-in frame's chunk: asked for once, by the boot when the client starts signed in (so that
// the first picture is the frame, as before, and not a loading page), and otherwise once the
// sign-in page is painted (so that signing in does not wait for it).
import { lazy, type ComponentType } from 'react';
import type { SignedInFrameProps } from './SignedInFrame';

type Frame = ComponentType<SignedInFrameProps>;

let loaded: Frame | null = null;
let loading: Promise<Frame> | null = null;

/** Fetches the frame's chunk (once); a failed fetch is tried again on the next call. */
export function loadSignedInFrame(): Promise<Frame> {
  loading ??= import('./SignedInFrame').then(
    (chunk) => (loaded = chunk.SignedInFrame),
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

const LazySignedInFrame = lazy(() => loadSignedInFrame().then((frame) => ({ default: frame })));

/**
 * The frame to render, chosen once per app frame: the component itself when its chunk has arrived
 * (it draws at once), or else one that suspends until it has.
 */
export const signedInFrame = (): Frame => loaded ?? LazySignedInFrame;
