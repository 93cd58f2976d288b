// The signed-in frame's chunk: asked for once, by the boot when the client starts signed in (so that
// the first picture is the frame, as before, and not a loading page), and otherwise once the
// sign-in page is painted (so that signing in does not wait for it).
import { useState, type ComponentType } from 'react';
import { retryingLazy } from '../ui/retryingLazy';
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

// A failed fetch shows the app's error net, whose "Try again" fetches the chunk again.
const LazySignedInFrame = retryingLazy(() => loadSignedInFrame().then((frame) => ({ default: frame })));

/**
 * The signed-in frame, its code chosen when it first shows (at every sign-in): the frame itself
 * when its chunk has arrived, drawn at once, or else one that suspends until it has.
 */
export function LoadedSignedInFrame(props: SignedInFrameProps) {
  const [Frame] = useState<Frame>(() => loaded ?? LazySignedInFrame);
  return <Frame {...props} />;
}
