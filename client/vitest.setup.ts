import '@testing-library/jest-dom/vitest';
import { afterEach, beforeEach } from 'vitest';
import { cleanup, configure } from '@testing-library/react';

// A lazily loaded screen can take seconds to arrive on a busy machine: the find and wait helpers
// give it that long before they call a test failed.
configure({ asyncUtilTimeout: 10_000 });

// jsdom lays nothing out and scrolls nothing; a windowed list still asks the window to scroll.
if (typeof window !== 'undefined') window.scrollTo = () => undefined;

beforeEach(() => {
  // Tests that run in the node environment (the fake service) have no page storage.
  if (typeof localStorage !== 'undefined') localStorage.clear();
});

afterEach(() => {
  cleanup();
});
