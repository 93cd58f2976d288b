// A component whose code comes in a chunk of its own, fetched when it first shows. React's own
// lazy keeps a failed fetch for good, so one lost connection would leave the screen broken until
// the app restarts. This one keeps a failure only until the user asks again: after
// `retryFailedChunks` (the error net's "Try again") its next render fetches the chunk anew. It
// never fetches again by itself, so a render retried by React does not loop while offline.
import { lazy, type ComponentProps, type ComponentType } from 'react';

/** How many times the user has asked to try again; a failure older than the last ask is retried. */
let asks = 0;

/** Every chunk whose fetch failed is fetched again when it next renders. */
export function retryFailedChunks(): void {
  asks += 1;
}

// The bound is React's own lazy's: any component, whatever its props.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export function retryingLazy<C extends ComponentType<any>>(
  load: () => Promise<{ default: C }>,
): ComponentType<ComponentProps<C>> {
  let failedAtAsk: number | null = null;
  const fresh = () =>
    lazy(() =>
      load().catch((error: unknown) => {
        failedAtAsk = asks;
        throw error;
      }),
    );
  let current = fresh();
  return function OnDemand(props: ComponentProps<C>) {
    if (failedAtAsk !== null && asks > failedAtAsk) {
      failedAtAsk = null;
      current = fresh();
    }
    const Loaded = current;
    return <Loaded {...props} />;
  };
}
