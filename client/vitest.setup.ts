import '@testing-library/jest-dom/vitest';
import { afterEach, beforeEach, vi } from 'vitest';
import { cleanup, configure } from '@testing-library/react';
import { recordingRoots, unmountRecordedRoots } from './test/reactRoots';

// A lazily loaded screen can take many seconds to arrive on two cores shared with other work (its
// chunk is compiled on first use): the find and wait helpers give it that long before they call a
// test failed, and no test sets a shorter limit of its own.
configure({ asyncUtilTimeout: 30_000 });

// Roots the code under test makes itself (the boot does) are unmounted after each test, as the
// testing library's cleanup unmounts those it rendered.
vi.mock('react-dom/client', async (importOriginal) =>
  recordingRoots(await importOriginal<typeof import('react-dom/client')>()),
);

// jsdom lays nothing out and scrolls nothing; a windowed list still asks the window to scroll.
if (typeof window !== 'undefined') window.scrollTo = () => undefined;

beforeEach(() => {
  // Tests that run in the node environment (the fake service) have no page storage.
  if (typeof localStorage !== 'undefined') localStorage.clear();
});

afterEach(async () => {
  cleanup();
  await unmountRecordedRoots();
});
