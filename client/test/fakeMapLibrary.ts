// A stand-in for the map library that records what the views ask of it, for component tests.
import { act } from '@testing-library/react';
import type { StyleSpecification } from 'maplibre-gl';
import type { JobsMapPin } from '../src/ui/map/jobsMapFit';
import { setMapLibraryImporter, setMapWorkerUrl, type MapLibrary } from '../src/ui/map/mapLibrary';

type Handler = (event: { id?: string } & Record<string, unknown>) => void;

export class FakeMarker {
  readonly element: HTMLElement;
  readonly draggable: boolean;
  lngLat: [number, number] | null = null;
  map: FakeMap | null = null;
  removed = false;
  private handlers = new Map<string, (() => void)[]>();

  constructor(options: { element: HTMLElement; draggable?: boolean }) {
    this.element = options.element;
    this.draggable = options.draggable === true;
    // As the library does: the marker's placement comes with its own classes.
    this.element.classList.add('maplibregl-marker', 'maplibregl-marker-anchor-center');
  }

  on(type: string, handler: () => void) {
    this.handlers.set(type, [...(this.handlers.get(type) ?? []), handler]);
    return this;
  }

  /** Moves the marker as a drag would, then ends the drag. */
  dragTo(lngLat: [number, number]) {
    this.lngLat = lngLat;
    for (const handler of this.handlers.get('dragend') ?? []) handler();
  }

  getLngLat() {
    const [lng, lat] = this.lngLat ?? [0, 0];
    return { lng, lat };
  }

  setLngLat(lngLat: [number, number]) {
    this.lngLat = lngLat;
    return this;
  }

  addTo(map: FakeMap) {
    this.map = map;
    map.markers.push(this);
    map.container.append(this.element);
    return this;
  }

  getElement() {
    return this.element;
  }

  remove() {
    this.removed = true;
    this.element.remove();
    if (this.map) this.map.markers = this.map.markers.filter((m) => m !== this);
    return this;
  }
}

export class FakeAttributionControl {
  constructor(readonly options: { compact?: boolean; customAttribution?: string }) {}
}

export class FakeMap {
  static instances: FakeMap[] = [];
  static failNext = false;

  readonly container: HTMLElement;
  markers: FakeMarker[] = [];
  controls: { control: unknown; position?: string }[] = [];
  images = new Map<string, { width: number; height: number; data: Uint8Array }>();
  style: StyleSpecification;
  pinsData: unknown;
  removed = false;
  readonly camera: { kind: 'fitBounds' | 'jumpTo' | 'easeTo'; args: unknown[] }[] = [];
  readonly touchZoomRotate = {
    rotationDisabled: false,
    disableRotation: () => (this.touchZoomRotate.rotationDisabled = true),
  };
  private handlers = new Map<string, { handler: Handler; once: boolean }[]>();

  constructor(
    readonly options: { container: HTMLElement; style: StyleSpecification } & Record<string, unknown>,
  ) {
    if (FakeMap.failNext) {
      FakeMap.failNext = false;
      throw new Error('Failed to initialize WebGL');
    }
    this.container = options.container;
    this.style = options.style;
    this.pinsData = this.pinsOf(options.style);
    FakeMap.instances.push(this);
  }

  private pinsOf(style: StyleSpecification) {
    const pins = style.sources.pins;
    return pins && pins.type === 'geojson' ? pins.data : undefined;
  }

  on(type: string, handler: Handler) {
    this.handlers.set(type, [...(this.handlers.get(type) ?? []), { handler, once: false }]);
    return this;
  }

  once(type: string, handler: Handler) {
    this.handlers.set(type, [...(this.handlers.get(type) ?? []), { handler, once: true }]);
    return this;
  }

  fire(type: string, event: Record<string, unknown> = {}) {
    const list = this.handlers.get(type) ?? [];
    this.handlers.set(
      type,
      list.filter((h) => !h.once),
    );
    for (const { handler } of list) handler(event);
  }

  addControl(control: unknown, position?: string) {
    this.controls.push({ control, position });
    if (control instanceof FakeAttributionControl) {
      const element = document.createElement('div');
      element.className = 'maplibregl-ctrl maplibregl-ctrl-attrib maplibregl-compact maplibregl-compact-show';
      element.setAttribute('open', '');
      this.container.append(element);
    }
    return this;
  }

  hasImage(id: string) {
    return this.images.has(id);
  }

  addImage(id: string, image: { width: number; height: number; data: Uint8Array }) {
    this.images.set(id, image);
    return this;
  }

  getSource(id: string) {
    if (id === 'jobs' && this.style.sources.jobs)
      return {
        setData: (data: unknown) => {
          this.sourceData.set(id, data);
          this.setDataCalls += 1;
          // The real map draws the new data and then goes idle.
          this.fire('idle');
        },
        getClusterExpansionZoom: async (cluster: number) => 10 + cluster,
      };
    if (id !== 'pins') return undefined;
    return { setData: (data: unknown) => (this.pinsData = data) };
  }

  /** The data of a source, as set last or as its style gave it. */
  sourceData = new Map<string, unknown>();
  setDataCalls = 0;
  filters = new Map<string, unknown>();
  /** What `queryRenderedFeatures` answers; by default every point of the jobs source, unclustered. */
  rendered:
    { geometry: { type: 'Point'; coordinates: number[] }; properties: Record<string, unknown> }[] | null =
    null;

  getLayer(id: string) {
    return this.style.layers.find((layer) => layer.id === id);
  }

  setFilter(id: string, filter: unknown) {
    this.filters.set(id, filter);
    return this;
  }

  queryRenderedFeatures() {
    if (this.rendered) return this.rendered;
    const jobs = this.style.sources.jobs;
    const data = (this.sourceData.get('jobs') ?? (jobs?.type === 'geojson' ? jobs.data : undefined)) as
      | {
          features: {
            geometry: { type: 'Point'; coordinates: number[] };
            properties: Record<string, unknown>;
          }[];
        }
      | undefined;
    return data?.features ?? [];
  }

  /** A made-up screen place: ten pixels a degree east and south. */
  project([lng, lat]: [number, number]) {
    return { x: lng * 10, y: -lat * 10 };
  }

  getCanvasContainer() {
    return this.container;
  }

  setStyle(style: StyleSpecification) {
    this.style = style;
    this.sourceData.clear();
    this.pinsData = this.pinsOf(style);
    return this;
  }

  fitBounds(...args: unknown[]) {
    this.camera.push({ kind: 'fitBounds', args });
    return this;
  }

  jumpTo(...args: unknown[]) {
    this.camera.push({ kind: 'jumpTo', args });
    return this;
  }

  easeTo(...args: unknown[]) {
    this.camera.push({ kind: 'easeTo', args });
    return this;
  }

  getContainer() {
    return this.container;
  }

  remove() {
    this.removed = true;
  }
}

/** A fresh fake library; `workerUrls` records every worker address it was given. */
export function fakeMapLibrary() {
  FakeMap.instances = [];
  FakeMap.failNext = false;
  const workerUrls: string[] = [];
  const library = {
    Map: FakeMap,
    Marker: FakeMarker,
    AttributionControl: FakeAttributionControl,
    setWorkerUrl: (url: string) => workerUrls.push(url),
  };
  return { library: library as unknown as MapLibrary, workerUrls, maps: () => FakeMap.instances };
}

/** Puts a fresh fake library in place of the real one; `restore` brings the real one back. */
export function installFakeMapLibrary() {
  const fake = fakeMapLibrary();
  setMapLibraryImporter(async () => fake.library);
  setMapWorkerUrl(() => 'blob:worker');
  return { ...fake, restore: () => setMapLibraryImporter(null) };
}

/** Lets the library's load and the map's creation run. */
export function settleMaps(): Promise<void> {
  return act(async () => {
    for (let i = 0; i < 5; i++) await Promise.resolve();
  });
}

/** The one map a test made. */
export function onlyMap(): FakeMap {
  if (FakeMap.instances.length !== 1) throw new Error(`${FakeMap.instances.length} maps were made`);
  return FakeMap.instances[0];
}

/** A board pin at Centennial unless told otherwise. */
export function jobsPin(airport = 'KAPA', over: Partial<JobsMapPin> = {}): JobsMapPin {
  return { airport, latitude: 39.57, longitude: -104.85, count: 1, urgent: false, firstCall: false, ...over };
}
