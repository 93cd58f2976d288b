// The mechanic's control for sharing the position with the operator on the way to a job.
import { useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore } from 'react';
import { isPhone } from '../../core/device/platform';
import { LOCATION_OFF_TEXT, openAppSettings } from '../../core/location/devicePosition';
import {
  liveShareSnapshot,
  startLiveShare,
  stopLiveShare,
  subscribeLiveShare,
} from '../../core/location/liveShare';
import { isLocationSharingOn, setLocationSharing } from '../../core/location/sharingPreference';
import { timeAgo } from '../format/time';
import { actionControl } from '../actionControl';
import { ErrorLine } from '../ErrorLine';
import { Icon } from '../Icon';
import { positionSink, type PositionApi } from './positionSink';
import { useNow } from '../useNow';

export const SHARE_PANEL_TICK_MS = 5_000;

export interface ShareLocationPanelProps {
  api: PositionApi;
  jobId: string;
  /**
   * The screen's notice as it stands: a problem it already opens with (the device found no
   * position when work was to start) is not said a second time here.
   */
  said?: string | null;
}

export function ShareLocationPanel({ api, jobId, said = null }: ShareLocationPanelProps) {
  const share = useSyncExternalStore(subscribeLiveShare, liveShareSnapshot, liveShareSnapshot);
  const now = useNow(true, SHARE_PANEL_TICK_MS);
  const [starting, setStarting] = useState(false);
  const sharing = share.jobId === jobId;
  const apiRef = useRef(api);
  useLayoutEffect(() => {
    apiRef.current = api;
  });

  useEffect(() => {
    if (isLocationSharingOn() && liveShareSnapshot().jobId !== jobId) {
      void startLiveShare(jobId, positionSink(apiRef.current));
    }
  }, [jobId]);

  const start = async () => {
    setStarting(true);
    try {
      if (await startLiveShare(jobId, positionSink(api))) setLocationSharing(true);
    } finally {
      setStarting(false);
    }
  };

  const stop = () => {
    setLocationSharing(false);
    stopLiveShare(positionSink(api));
  };

  let line: string;
  if (!sharing)
    line = 'Only they and dispatch see it, only until you start work. Nothing is kept afterwards.';
  else if (share.lastSentAt === null) line = 'Finding you…';
  else
    line = `Sent ${timeAgo(new Date(share.lastSentAt).toISOString(), Math.max(now, share.lastSentAt))}. Keep the app open while you drive; it stops when you start work.`;

  return (
    <section className={sharing ? 'share on' : 'share'}>
      <span className="share-dot" aria-hidden="true" />
      <div className="share-text">
        <p className="share-title">
          {sharing ? 'Sharing your location with the operator' : 'Show the operator how far out you are'}
        </p>
        <p className="muted">{line}</p>
      </div>
      <ErrorLine text={share.problem && !said?.startsWith(share.problem) ? share.problem : null} />
      {share.problem === LOCATION_OFF_TEXT && isPhone() && (
        <button type="button" className="link-button" onClick={openAppSettings}>
          Open Settings
        </button>
      )}
      {sharing ? (
        <button type="button" className="secondary" onClick={stop}>
          Stop
        </button>
      ) : (
        // Keeps the focus while the first position is looked for (up to 30 s).
        <button type="button" onClick={() => void start()} {...actionControl(starting, starting)}>
          {starting ? (
            'Starting…'
          ) : (
            <>
              <Icon name="pin" size={18} /> Share my location
            </>
          )}
        </button>
      )}
    </section>
  );
}
