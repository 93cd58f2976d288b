import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakePhone } from '../../../test/fakePhone';
import {
  appDirectionsUrl,
  directionsDestination,
  openDirections,
  openMapPoint,
  webDirectionsUrl,
  type DirectionsPlace,
} from './directions';
import { pageLocation } from './pageLocation';

const base: DirectionsPlace = { point: null, pinned: false, address: null, airport: 'KAPA' };
const point = { latitude: 39.57, longitude: -104.85 };

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('directions', () => {
  it.each<[string, DirectionsPlace, string]>([
    [
      'a pinned point, even with an address',
      { ...base, point, pinned: true, address: '1 Main St' },
      '39.57,-104.85',
    ],
    ['an address with a comma', { ...base, point, address: 'Hangar 4, Englewood' }, 'Hangar 4, Englewood'],
    ['an address without a comma', { ...base, address: 'Hangar 4' }, 'Hangar 4, KAPA'],
    ['an unpinned point without address', { ...base, point }, '39.57,-104.85'],
    ['nothing but the airport', base, 'KAPA airport'],
  ])('aims at %s', (_name, place, text) => {
    expect(directionsDestination(place)).toBe(text);
  });

  it('builds the web and app addresses with the destination encoded', () => {
    const place = { ...base, address: 'Hangar 4' };
    const d = 'Hangar%204%2C%20KAPA';
    expect(webDirectionsUrl('apple', place)).toBe(`https://maps.apple.com/?daddr=${d}&dirflg=d`);
    expect(webDirectionsUrl('google', place)).toBe(
      `https://www.google.com/maps/dir/?api=1&destination=${d}&travelmode=driving`,
    );
    expect(appDirectionsUrl('google', place, 'ios')).toBe(
      `comgooglemaps://?daddr=${d}&directionsmode=driving`,
    );
    expect(appDirectionsUrl('apple', place, 'ios')).toBe(`maps://?daddr=${d}&dirflg=d`);
    expect(appDirectionsUrl('google', place, 'android')).toBe(`google.navigation:q=${d}`);
    expect(appDirectionsUrl('other', place, 'android')).toBe(`geo:0,0?q=${d}`);
  });

  it('off the phones opens the web directions outside the client', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openDirections('google', base);
    expect(open).toHaveBeenCalledWith(webDirectionsUrl('google', base), '_blank', 'noopener');
  });

  it.each([
    ['falls back to the web page when the page stays visible', false, 1],
    ['does not fall back when the maps app hid the page', true, 0],
  ])('on a phone, Google Maps %s', async (_name, hides, webOpens) => {
    vi.useFakeTimers();
    const phone = installFakePhone({ platform: 'ios' });
    const assign = vi.spyOn(pageLocation, 'assign').mockImplementation(() => {
      if (!hides) return;
      vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const done = openDirections('google', base);
    await vi.advanceTimersByTimeAsync(1_500);
    await done;
    expect(assign).toHaveBeenCalledWith(appDirectionsUrl('google', base, 'ios'));
    expect(phone.browserOpen).toHaveBeenCalledTimes(webOpens);
    phone.restore();
  });

  it.each<[string, string, { directions?: boolean; address?: string }, string]>([
    ['ios', 'address', { address: 'Hangar 4' }, 'maps://?daddr=Hangar%204'],
    ['ios', 'directions', { directions: true }, 'maps://?daddr=39.57,-104.85'],
    ['ios', 'a point', {}, 'maps://?ll=39.57,-104.85&q=N123%20AB'],
    ['android', 'address', { address: 'Hangar 4' }, 'geo:0,0?q=Hangar%204'],
    ['android', 'a point', {}, 'geo:39.57,-104.85?q=39.57,-104.85(N123%20AB)'],
  ])('shows a map point on %s by %s', async (platform, _how, options, url) => {
    const phone = installFakePhone({ platform });
    const assign = vi.spyOn(pageLocation, 'assign').mockImplementation(() => undefined);
    await openMapPoint(point, { label: 'N123 AB', ...options });
    expect(assign).toHaveBeenCalledWith(url);
    phone.restore();
  });

  it.each<[string, { directions?: boolean; address?: string }, string]>([
    ['address', { address: 'Hangar 4' }, 'https://www.google.com/maps/dir/?api=1&destination=Hangar%204'],
    ['directions', { directions: true }, 'https://www.google.com/maps/dir/?api=1&destination=39.57,-104.85'],
    ['a point', {}, 'https://www.google.com/maps/search/?api=1&query=39.57,-104.85'],
  ])('shows a map point elsewhere by %s', async (_how, options, url) => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openMapPoint(point, { label: 'N123 AB', ...options });
    expect(open).toHaveBeenCalledWith(url, '_blank', 'noopener');
  });
});
