import { waitFor } from '@testing-library/react';
import { expect, type Mock } from 'vitest';
import { loadSignedInFrame } from '../src/app/frameChunk';

/**
 * Waits for the work a boot sets going once its first picture is painted (the desktop alerts'
 * start, given as the test's mock of it, and the signed-in frame's chunk), so that none of it
 * runs on in the next test or after the test's page is gone.
 */
export async function bootSettled(alertsStarted: Mock): Promise<void> {
  await waitFor(() => expect(alertsStarted).toHaveBeenCalled());
  alertsStarted.mockClear();
  await loadSignedInFrame();
}
