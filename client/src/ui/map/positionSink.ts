// Where a mechanic's live position goes: the service's position of the job.
import { ApiError } from '../../core/api/apiError';
import { setLocationSharing } from '../../core/location/sharingPreference';
import { startLiveShare, type ShareSink } from '../../core/location/liveShare';
import type { PositionFix } from '../../core/location/position';

/** The service calls the sharing needs; `ApiClient` has them. */
export interface PositionApi {
  sharePosition(jobId: string, fix: PositionFix): Promise<unknown>;
  stopSharingPosition(jobId: string): Promise<unknown>;
  readonly tokens: { get(): string | null };
}

/** A refusal meaning the sharing is over: the job moved on, is not the mechanic's, or is gone. */
const FINISHING_CODES: ReadonlySet<string> = new Set(['conflict', 'forbidden', 'not_found']);

/**
 * The sink for the service. Sharing ends on a finishing refusal and on a 401; a sink also refuses
 * to send once the session it was made in has ended (signed out, or another account signed in),
 * so that no position of one account is sent under another.
 */
export function positionSink(api: PositionApi): ShareSink {
  const session = api.tokens.get();
  return {
    send(jobId, fix) {
      if (session === null || api.tokens.get() !== session) {
        return Promise.reject(new ApiError('forbidden', null, 401));
      }
      return api.sharePosition(jobId, fix);
    },
    // Cleared only under the session that shared it: a sign-out door clears it before the token goes.
    clear(jobId) {
      if (session === null || api.tokens.get() !== session) return Promise.resolve();
      return api.stopSharingPosition(jobId);
    },
    isFinished(error) {
      return error instanceof ApiError && (FINISHING_CODES.has(error.code) || error.status === 401);
    },
  };
}

/** Starts sharing the job's position once the mechanic is on the way; remembers sharing as on. */
export async function startSharingAfterEnRoute(api: PositionApi, jobId: string): Promise<boolean> {
  const started = await startLiveShare(jobId, positionSink(api));
  if (started) setLocationSharing(true);
  return started;
}
