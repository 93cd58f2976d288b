// Every React root that code under test makes for itself (the boot makes its own, outside the
// testing library's render), so that the test set-up can unmount what a test left mounted before
// the next test starts and before the test environment goes: a mounted client goes on working
// (chunks arriving, answers landing, React rendering them) after its page is gone.
import { act } from '@testing-library/react';
import type * as ReactDomClient from 'react-dom/client';

type Client = typeof ReactDomClient;
type Root = ReactDomClient.Root;

const mounted = new Set<Root>();

function kept<R extends Root>(root: R): R {
  mounted.add(root);
  const unmount = root.unmount.bind(root);
  root.unmount = () => {
    mounted.delete(root);
    unmount();
  };
  return root;
}

/** The module as it is, its roots recorded. */
export function recordingRoots(client: Client): Client {
  return {
    ...client,
    createRoot: (...args) => kept(client.createRoot(...args)),
    hydrateRoot: (...args) => kept(client.hydrateRoot(...args)),
  };
}

/** Unmounts every root still mounted, letting React finish what the unmounting sets going. */
export async function unmountRecordedRoots(): Promise<void> {
  if (mounted.size === 0) return;
  await act(async () => {
    for (const root of [...mounted]) root.unmount();
  });
}
