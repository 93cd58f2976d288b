// Loads the map library on demand, as its own chunk, with its worker started from a blob address
// made once per page, so that no map ever fetches a worker file by path.
import type * as MapLibre from 'maplibre-gl';

/** The parts of the map library the client's maps use. */
export type MapLibrary = Pick<typeof MapLibre, 'Map' | 'Marker' | 'AttributionControl' | 'setWorkerUrl'>;
export type MapInstance = MapLibre.Map;
export type MapMarker = MapLibre.Marker;

type WorkerUrlProvider = () => string | Promise<string>;

/** The library and its own style sheet, which comes with it rather than in the first load. */
const defaultImporter = async (): Promise<MapLibrary> => {
  const [library] = await Promise.all([import('maplibre-gl'), import('maplibre-gl/dist/maplibre-gl.css')]);
  return library;
};
let importLibrary: () => Promise<MapLibrary> = defaultImporter;

/** Replaces how the library is fetched (tests hand in a fake; null restores the real one). */
export function setMapLibraryImporter(importer: (() => Promise<MapLibrary>) | null): void {
  importLibrary = importer ?? defaultImporter;
}

let workerUrlProvider: WorkerUrlProvider = () => '/maplibre-gl-worker.mjs';

export function mapWorkerUrl(): string | Promise<string> {
  return workerUrlProvider();
}

export function setMapWorkerUrl(provider: WorkerUrlProvider): void {
  workerUrlProvider = provider;
}

/** The worker's blob address, made on first use and kept for the life of the page. */
let workerBlobUrl: Promise<string> | null = null;

function workerFromBlob(): Promise<string> {
  workerBlobUrl ??= import('maplibre-gl/dist/maplibre-gl-worker.mjs?raw').then(
    ({ default: source }) => URL.createObjectURL(new Blob([source], { type: 'text/javascript' })),
    (error: unknown) => {
      // A worker chunk that failed to load may load on the next map.
      workerBlobUrl = null;
      throw error;
    },
  );
  return workerBlobUrl;
}

setMapWorkerUrl(workerFromBlob);

/** The map library with its worker address set; every map goes through here. */
export async function loadMapLibrary(): Promise<MapLibrary> {
  const [library, workerUrl] = await Promise.all([importLibrary(), mapWorkerUrl()]);
  library.setWorkerUrl(workerUrl);
  return library;
}
