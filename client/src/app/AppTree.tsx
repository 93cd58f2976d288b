// What the page's root shows, whole: the app frame under the app's error net. The client draws
// it, and the build draws it once more, signed out, into index.html as the first picture (see
// start/README.md), so the two must stay one tree.
import { StrictMode, useLayoutEffect, useState } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { AppRoot } from './AppRoot';

export interface AppTreeProps {
  api: ApiClient;
  /** Called as the first picture is committed, before it is painted. */
  onCommitted?: () => void;
  /**
   * Called once the render after that commit is committed too: state updates made during
   * `onCommitted` (the fields handed over) are in it, since React renders them before or with it.
   */
  onTakenOver?: () => void;
}

export function AppTree({ api, onCommitted, onTakenOver }: AppTreeProps) {
  return (
    <StrictMode>
      <ErrorBoundary scope="app">
        <AppRoot api={api} />
      </ErrorBoundary>
      <Committed onCommitted={onCommitted} onTakenOver={onTakenOver} />
    </StrictMode>
  );
}

function Committed({ onCommitted, onTakenOver }: Pick<AppTreeProps, 'onCommitted' | 'onTakenOver'>) {
  const [committed, setCommitted] = useState(false);
  useLayoutEffect(() => {
    onCommitted?.();
    // The one render this causes is the point: an update made in a layout effect is rendered at
    // once, with those made by onCommitted, and its commit is where onTakenOver runs.
    // eslint-disable-next-line react-hooks/set-state-in-effect
    setCommitted(true);
  }, [onCommitted]);
  useLayoutEffect(() => {
    if (committed) onTakenOver?.();
  }, [committed, onTakenOver]);
  return null;
}
