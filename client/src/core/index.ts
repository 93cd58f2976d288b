// The client core's public face: the stores, the service client with its error model and
// polling routines, and platform detection with the device services.
export type { Me, User, Role, MechanicAccount, ClientStanding, SessionAnswer } from './api/account';
export {
  ApiClient,
  buildRequest,
  humanCheckRequestOf,
  readWorkChoicesSummary,
  type BoardResult,
  type DataEnvelope,
  type ErrorEnvelope,
  type FetchFn,
  type HumanCheckRequest,
  type ProveHuman,
} from './api/apiClient';
export {
  ApiError,
  CONTACT_DISPATCH_SUFFIX,
  GENERIC_ERROR_TEXT,
  friendlyMessage,
  looksTechnical,
  screenStateOf,
  type ApiErrorCode,
  type ScreenErrorState,
} from './api/apiError';
export { ROUTES, type RouteName } from './api/apiRoutes';
export {
  BIOMETRIC_MAX_ATTEMPTS,
  biometryKindName,
  isAppLockOn,
  setAppLock,
  verifyWithBiometrics,
} from './device/appLock';
export { cacheAgeText } from './stores/cacheAgeText';
export { API_BASE_URL, APP_VERSION, SERVICE_ORIGIN, WEB_SITE_ORIGIN } from './deployment';
export {
  appDirectionsUrl,
  directionsChoices,
  directionsChoicesHere,
  directionsDestination,
  openDirections,
  openMapPoint,
  webDirectionsUrl,
  type DirectionsPlace,
  type MapsApp,
  type MapsAppChoice,
} from './device/directions';
export { exportFile, type ExportOutcome } from './device/exportFile';
export {
  OfflineQueue,
  QUEUE_LIMIT,
  QUEUE_MAX_AGE_MS,
  WRITE_KINDS,
  isQueueableKind,
  localQueueStore,
  newWriteId,
  type FlushResult,
  type QueuedWrite,
  type QueueStore,
  type WriteKind,
} from './stores/offlineQueue';
export { openExternal } from './device/openExternal';
export {
  PLATFORM_HEADER_VALUE,
  PLATFORM_NAMES,
  currentPlatform,
  deviceLabelText,
  inDesktopShell,
  isPhone,
  notificationSettingsPath,
  type Platform,
} from './device/platform';
export {
  LIST_POLL_MS,
  LIVE_POLL_MS,
  STALE_RESPONSE,
  useLatestResponse,
  useVisibleInterval,
} from './api/polling';
export type { DesktopAlert, DesktopAlertsAnswer, GeoPoint, PositionFix } from './api/records';
export { ResponseCache, type CachedResult, type CacheRecord, type Freshness } from './stores/responseCache';
export { safeLocalStorage, type StorageLike } from './stores/safeStorage';
export * from './stores/storageKeys';
export { TokenStore } from './stores/tokenStore';
export { wipeDevice } from './stores/wipeDevice';
