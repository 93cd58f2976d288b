import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeMapLibrary } from '../../../test/fakeMapLibrary';
import { loadMapLibrary, mapWorkerUrl, setMapLibraryImporter, setMapWorkerUrl } from './mapLibrary';

describe('loading the map library', () => {
  afterEach(() => {
    setMapLibraryImporter(null);
    vi.restoreAllMocks();
  });

  it('starts the worker from one blob of the worker source, made once per page', async () => {
    const blobs: Blob[] = [];
    const createObjectURL = vi.fn((blob: Blob) => {
      blobs.push(blob);
      return `blob:http://127.0.0.1/${blobs.length}`;
    });
    Object.defineProperty(URL, 'createObjectURL', { value: createObjectURL, configurable: true });
    const [first, second] = await Promise.all([mapWorkerUrl(), mapWorkerUrl()]);
    expect(first).toBe('blob:http://127.0.0.1/1');
    expect(second).toBe(first);
    expect(await mapWorkerUrl()).toBe(first);
    expect(blobs).toHaveLength(1);
    expect(blobs[0].type).toBe('text/javascript');
    const source = await new Promise<string>((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.readAsText(blobs[0]);
    });
    expect(source.length).toBeGreaterThan(100_000);
    expect(source).toContain('MapLibre GL JS');

    const { library, workerUrls } = fakeMapLibrary();
    setMapLibraryImporter(async () => library);
    expect(await loadMapLibrary()).toBe(library);
    expect(workerUrls).toEqual([first]);
  });

  it('hands an asynchronous provider result to the library and passes failures on', async () => {
    const { library, workerUrls } = fakeMapLibrary();
    setMapLibraryImporter(async () => library);
    setMapWorkerUrl(async () => 'blob:worker');
    await loadMapLibrary();
    expect(workerUrls).toEqual(['blob:worker']);
    setMapLibraryImporter(() => Promise.reject(new Error('chunk failed')));
    await expect(loadMapLibrary()).rejects.toThrow('chunk failed');
  });
});
