// The maps: style, loader, views and their helpers.
export {
  BOLD_FONT,
  DARK_MAP_PALETTE,
  LIGHT_MAP_PALETTE,
  MAP_ATTRIBUTION_HTML,
  NAME_FIELD,
  PIN_ROOM_IMAGE,
  REGULAR_FONT,
  mapStyle,
  pinsGeoJson,
  zoomWidth,
  type LabelledPoint,
  type MapPalette,
  type PinsGeoJson,
} from './mapStyle';
export {
  loadMapLibrary,
  mapWorkerUrl,
  setMapWorkerUrl,
  type MapInstance,
  type MapLibrary,
  type MapMarker,
} from './mapLibrary';
export { collapseAttribution, providePinRoom, useMapTheme, STILL_MAP_OPTIONS } from './mapControls';
export { useLibraryMap } from './useLibraryMap';
export { AIRCRAFT_PATH, aircraftPinSvg, fitStreetMap, pinElement, type PinKind } from './streetMapFit';
export { StreetMap, type StreetMapProps } from './StreetMap';
export { arrivalText } from './approachText';
export { destinationPoint, metresBetween, radarScaleMiles, type ShortPoint } from './mapMath';
export { ApproachView, type ApproachViewProps } from './ApproachView';
export { WaitingForLocation } from './WaitingForLocation';
export { positionSink, startSharingAfterEnRoute, type PositionApi } from './positionSink';
export { ShareLocationPanel } from './ShareLocationPanel';
export { MapPreview, PREVIEW_AIRPORTS } from './MapPreview';
export { fitJobsMap, jobsPinClass, jobsPinLabel, type JobsMapPin } from './jobsMapFit';
export { JobsMap, type JobsMapProps } from './JobsMap';
