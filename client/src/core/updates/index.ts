// Desktop updates: checks, the held download, the restart and the app frame's banner.
export {
  checkForUpdatesNow,
  startUpdateChecker,
  type UpdateChecker,
  type UpdateCheckerOptions,
} from './updateChecker';
export { UpdateBanner } from './UpdateBanner';
export { DOWNLOAD_PATH, UPDATE_CHECK_INTERVAL_MS, downloadPagePath, type UpdateState } from './updateState';
export { loadProcessPlugin, loadUpdaterPlugin } from '../shell/loaders';
