// What the page's root shows, whole: the app frame under the app's error net. The client draws
// it, and the build draws it once more, signed out, into index.html as the first picture (see
// firstPicture.tsx), so the two must stay one tree.
import { StrictMode, useLayoutEffect } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { ErrorBoundary } from '../ui/ErrorBoundary';
import { AppRoot } from './AppRoot';

export interface AppTreeProps {
  api: ApiClient;
  /** Called as the first picture is committed, before it is painted. */
  onCommitted?: () => void;
}

export function AppTree({ api, onCommitted }: AppTreeProps) {
  return (
    <StrictMode>
      <ErrorBoundary scope="app">
        <AppRoot api={api} />
      </ErrorBoundary>
      <Committed onCommitted={onCommitted} />
    </StrictMode>
  );
}

function Committed({ onCommitted }: Pick<AppTreeProps, 'onCommitted'>) {
  useLayoutEffect(() => onCommitted?.(), [onCommitted]);
  return null;
}
