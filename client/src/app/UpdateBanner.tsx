// The app frame's line about a downloaded update.
import type { MouseEvent } from 'react';
import { openExternal } from '../core/device/openExternal';
import { DOWNLOAD_PATH, type UpdateState } from '../core/updates/updateState';

export interface UpdateBannerProps {
  update: UpdateState;
  onRestart: () => void;
  siteOrigin: string;
}

export function UpdateBanner({ update, onRestart, siteOrigin }: UpdateBannerProps) {
  switch (update.kind) {
    case 'ready':
      return (
        <p className="stale" role="status">
          Version {update.version} is ready.{' '}
          <button type="button" className="link-tail" onClick={onRestart}>
            Restart to update
          </button>
        </p>
      );
    case 'installing':
      return (
        <p className="stale" role="status">
          Installing version {update.version}. The app will reopen in a moment.
        </p>
      );
    case 'failed': {
      if (update.version === undefined) return null;
      const downloadUrl = `${siteOrigin}${DOWNLOAD_PATH}`;
      const openDownloadPage = (event: MouseEvent<HTMLAnchorElement>) => {
        event.preventDefault();
        void openExternal(downloadUrl).catch(() => {});
      };
      return (
        <p className="stale" role="status">
          Version {update.version} could not be installed.{' '}
          <a className="link-tail" href={downloadUrl} onClick={openDownloadPage}>
            Get it
          </a>
        </p>
      );
    }
    default:
      return null;
  }
}
