// A test page for the maps, built only by the browser-flow runner: an approach view and a jobs map
// with the real map library, whose maps are handed to the flows on `window`.
import 'maplibre-gl/dist/maplibre-gl.css';
import './maps.css';
import { StrictMode, useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import type { MapOptions } from 'maplibre-gl';
import { chooseTheme, initTheme } from '../../../src/ui/theme';
import { ApproachView } from '../../../src/ui/map/ApproachView';
import { JobsMap } from '../../../src/ui/map/JobsMap';
import type { JobsMapPin } from '../../../src/ui/map/jobsMapFit';
import { setMapLibraryImporter, type MapInstance } from '../../../src/ui/map/mapLibrary';
import { destinationPoint } from '../../../src/ui/map/mapMath';

interface TrackedMap {
  map: MapInstance;
  idle: boolean;
}

declare global {
  interface Window {
    quorvelMaps?: { maps: TrackedMap[]; chooseTheme: typeof chooseTheme; poll?: () => void };
  }
}

const maps: TrackedMap[] = [];
window.quorvelMaps = { maps, chooseTheme };

// The real library, fetched on demand as usual; its maps are noted so that the flows can ask them.
setMapLibraryImporter(async () => {
  const library = await import('maplibre-gl');
  class NotedMap extends library.Map {
    constructor(options: MapOptions) {
      super(options);
      const tracked = { map: this as MapInstance, idle: false };
      maps.push(tracked);
      this.once('idle', () => (tracked.idle = true));
    }
  }
  return { ...library, Map: NotedMap };
});

const KAPA = { latitude: 39.5701, longitude: -104.8494 };
const mechanic = { ...destinationPoint(KAPA, 6, 240), at: new Date().toISOString(), etaAt: null };
/** `?airports=N` (the scale benchmark) spreads N made-up airports over the country instead. */
const spread = Number(new URLSearchParams(location.search).get('airports') ?? 0);
const spreadPins = (count: number): JobsMapPin[] =>
  Array.from({ length: count }, (_, i) => ({
    airport: `X${i}`,
    latitude: 25 + ((i * 0.618034) % 1) * 24,
    longitude: -124 + ((i * 0.414214) % 1) * 57,
    count: 1 + (i % 3),
    urgent: i % 7 === 0,
    firstCall: false,
  }));
const PINS: JobsMapPin[] =
  spread > 0
    ? spreadPins(spread)
    : [
        {
          airport: 'KAPA',
          latitude: 39.5701,
          longitude: -104.8494,
          count: 2,
          urgent: true,
          firstCall: false,
        },
        {
          airport: 'KBJC',
          latitude: 39.9088,
          longitude: -105.1172,
          count: 1,
          urgent: false,
          firstCall: true,
        },
      ];

function Page() {
  const [selected, setSelected] = useState<string | null>(null);
  // A quiet poll, as the board makes one: equal pins in new objects.
  const [pins, setPins] = useState(PINS);
  useEffect(() => {
    window.quorvelMaps!.poll = () => setPins((before) => before.map((pin) => ({ ...pin })));
  }, []);
  return (
    <>
      <ApproachView mechanic={mechanic} aircraft={KAPA} airport="KAPA" name="Dana Ruiz" />
      <JobsMap
        pins={pins}
        selected={selected}
        onSelect={setSelected}
        fallback={<p id="jobs-fallback">The map is not available here.</p>}
      />
    </>
  );
}

initTheme();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Page />
  </StrictMode>,
);
document.getElementById('status')!.textContent = 'ready';
