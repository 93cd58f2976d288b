// Creates a view's map once it is mounted: loads the library, makes a still map with the folded
// attribution in the container, and removes it on unmount. Any failure on the way switches the view
// to its fallback for good; a load that finishes after unmount creates nothing.
import { useEffect, useRef, useState, type RefObject } from 'react';
import type { MapOptions } from 'maplibre-gl';
import { STILL_MAP_OPTIONS, addFoldedAttribution, disableTouchRotation } from './mapControls';
import { loadMapLibrary, type MapInstance, type MapLibrary } from './mapLibrary';

export interface LibraryMapSetup {
  /** The style and first view, read when the library has arrived. */
  options(): Omit<MapOptions, 'container'>;
  /** Adds the view's own pieces to the new map. */
  created?(map: MapInstance, library: MapLibrary): void;
  /** Forgets what `created` added when the map goes. */
  removed?(): void;
}

export function useLibraryMap(containerRef: RefObject<HTMLElement | null>, setup: LibraryMapSetup) {
  const mapRef = useRef<MapInstance | null>(null);
  const libraryRef = useRef<MapLibrary | null>(null);
  const setupRef = useRef(setup);
  const [ready, setReady] = useState(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    let unmounted = false;
    let created: MapInstance | null = null;
    const { options, created: onCreated, removed } = setupRef.current;
    loadMapLibrary()
      .then((library) => {
        const container = containerRef.current;
        if (unmounted || !container) return;
        created = new library.Map({ container, ...options(), ...STILL_MAP_OPTIONS });
        disableTouchRotation(created);
        addFoldedAttribution(library, created, container);
        onCreated?.(created, library);
        mapRef.current = created;
        libraryRef.current = library;
        setReady(true);
      })
      .catch(() => {
        created?.remove();
        created = null;
        mapRef.current = null;
        if (!unmounted) setFailed(true);
      });
    return () => {
      unmounted = true;
      created?.remove();
      mapRef.current = null;
      removed?.();
    };
  }, [containerRef]);

  return { mapRef, libraryRef, ready, failed };
}
