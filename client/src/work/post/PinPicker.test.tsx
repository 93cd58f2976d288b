import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GeoPoint } from '../../core/api/records/board';
import { FakeMap, installFakeMapLibrary, onlyMap, settleMaps } from '../../../test/fakeMapLibrary';
import { PinPicker, type LocateResult } from './PinPicker';

const KAPA: GeoPoint = { latitude: 39.57, longitude: -104.85 };
const KBJC: GeoPoint = { latitude: 39.91, longitude: -105.12 };

function Harness({
  airport: start = KAPA,
  onLocate,
  onChange,
}: {
  airport?: GeoPoint | null;
  onLocate?: () => Promise<LocateResult>;
  onChange?: (point: GeoPoint | null) => void;
}) {
  const [airport, setAirport] = useState<GeoPoint | null>(start);
  const [pin, setPin] = useState<GeoPoint | null>(null);
  return (
    <>
      <PinPicker
        airport={airport}
        airportCode={airport ? 'KAPA' : ''}
        value={pin}
        onChange={(point) => {
          onChange?.(point);
          setPin(point);
        }}
        onLocate={onLocate}
      />
      <button onClick={() => setAirport(KBJC)}>Move airport</button>
      <button onClick={() => setAirport(null)}>Clear airport</button>
      <button onClick={() => setAirport(KAPA)}>Back to KAPA</button>
    </>
  );
}

const status = () => screen.getByRole('status');

describe('PinPicker', () => {
  let fake: ReturnType<typeof installFakeMapLibrary>;
  beforeEach(() => {
    fake = installFakeMapLibrary();
  });
  afterEach(() => fake.restore());

  it('shows only a note without an airport or a pin', async () => {
    render(<Harness airport={null} />);
    await settleMaps();
    expect(screen.getByText('Choose the airport above, then drop a pin on the aircraft.')).toHaveClass(
      'pin-picker-note',
    );
    expect(FakeMap.instances).toHaveLength(0);
  });

  it('builds a still map at zoom 14 on the airport with one draggable aircraft marker', async () => {
    render(<Harness />);
    await settleMaps();
    const map = onlyMap();
    expect(map.options).toMatchObject({
      center: [-104.85, 39.57],
      zoom: 14,
      dragRotate: false,
      attributionControl: false,
    });
    expect(map.controls[0].position).toBe('bottom-left');
    expect(map.markers).toHaveLength(1);
    expect(map.markers[0].draggable).toBe(true);
    expect(map.markers[0].element.getAttribute('aria-label')).toBe('The aircraft');
    expect(
      screen.getByRole('application', { name: 'Map around KAPA: tap where the aircraft is' }),
    ).toBeInTheDocument();
    expect(status()).toHaveTextContent(
      'Tap the map or drag the pin onto the aircraft. Until you do, the middle of KAPA stands in.',
    );
  });

  it('drops the pin by a tap or a drag, eases to it, and takes it away again', async () => {
    const onChange = vi.fn();
    render(<Harness onChange={onChange} />);
    await settleMaps();
    const map = onlyMap();
    act(() => map.fire('click', { lngLat: { lng: -104.84, lat: 39.58 } }));
    expect(onChange).toHaveBeenLastCalledWith({ latitude: 39.58, longitude: -104.84 });
    expect(status()).toHaveTextContent("Pin dropped. Your mechanic's directions and map go to it.");
    expect(map.camera.at(-1)).toEqual({
      kind: 'easeTo',
      args: [{ center: [-104.84, 39.58], duration: 300 }],
    });
    act(() => map.markers[0].dragTo([-104.83, 39.59]));
    expect(onChange).toHaveBeenLastCalledWith({ latitude: 39.59, longitude: -104.83 });
    // A new airport does not move a dropped pin.
    fireEvent.click(screen.getByText('Move airport'));
    expect(map.markers[0].lngLat).toEqual([-104.83, 39.59]);
    fireEvent.click(screen.getByRole('button', { name: 'Remove the pin' }));
    expect(onChange).toHaveBeenLastCalledWith(null);
    expect(map.markers[0].lngLat).toEqual([-105.12, 39.91]);
    expect(map.camera.at(-1)).toEqual({
      kind: 'easeTo',
      args: [{ center: [-105.12, 39.91], duration: 300 }],
    });
    expect(screen.queryByRole('button', { name: 'Remove the pin' })).toBeNull();
  });

  it('jumps to a new airport while no pin is dropped; a cleared code removes the map and a new one builds afresh', async () => {
    render(<Harness />);
    await settleMaps();
    const map = onlyMap();
    fireEvent.click(screen.getByText('Move airport'));
    expect(map.camera.at(-1)).toEqual({ kind: 'jumpTo', args: [{ center: [-105.12, 39.91], zoom: 14 }] });
    expect(map.markers[0].lngLat).toEqual([-105.12, 39.91]);
    fireEvent.click(screen.getByText('Clear airport'));
    expect(map.removed).toBe(true);
    expect(
      screen.getByText('Choose the airport above, then drop a pin on the aircraft.'),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByText('Back to KAPA'));
    await settleMaps();
    expect(FakeMap.instances).toHaveLength(2);
    expect(FakeMap.instances[1].options.center).toEqual([-104.85, 39.57]);
  });

  it('says so when the map cannot load, and the rest still works', async () => {
    FakeMap.failNext = true;
    render(<Harness onLocate={async () => KBJC} />);
    await settleMaps();
    expect(
      screen.getByText('The map could not load here. Your mechanic gets the address above instead.'),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: "I'm at the aircraft: use my location" }));
    await settleMaps();
    expect(status()).toHaveTextContent("Pin dropped. Your mechanic's directions and map go to it.");
  });

  it('uses the location while it looks, and shows its problem leaving the pin alone', async () => {
    let finish!: (result: LocateResult) => void;
    const onChange = vi.fn();
    let locations = 0;
    render(
      <Harness
        onChange={onChange}
        onLocate={() => {
          locations += 1;
          return new Promise((done) => (finish = done));
        }}
      />,
    );
    await settleMaps();
    const button = screen.getByRole('button', { name: "I'm at the aircraft: use my location" });
    button.focus();
    fireEvent.click(button);
    // Marked unavailable rather than disabled, so the focus stays on it while it looks.
    expect(screen.getByRole('button', { name: 'Finding you…' })).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(button);
    expect(locations).toBe(1);
    await act(async () => finish({ problem: 'Location is off.' }));
    expect(screen.getByRole('alert')).toHaveTextContent('Location is off.');
    expect(onChange).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(button);
    expect(button).not.toHaveAttribute('aria-disabled');
    fireEvent.click(screen.getByRole('button', { name: "I'm at the aircraft: use my location" }));
    expect(screen.queryByRole('alert')).toBeNull();
    await act(async () => finish(KBJC));
    expect(onChange).toHaveBeenCalledWith(KBJC);
  });

  describe('from the keyboard', () => {
    const pin = () => onlyMap().markers[0].element;
    const press = (key: string, shiftKey = false) => fireEvent.keyDown(pin(), { key, shiftKey });
    const live = () => document.querySelector('.pin-picker [aria-live="polite"]');

    it('makes the pin a focusable control that tells its keys', async () => {
      render(<Harness />);
      await settleMaps();
      expect(pin()).toHaveAttribute('tabindex', '0');
      expect(screen.getByRole('button', { name: 'The aircraft' })).toBe(pin());
      expect(pin()).toHaveAccessibleDescription('Arrow keys move the pin; with Shift, further.');
      expect(live()).toHaveTextContent('');
    });

    it.each([
      ['ArrowUp', false, 'north', '100 ft north of the middle of KAPA'],
      ['ArrowRight', false, 'east', '100 ft east of the middle of KAPA'],
      ['ArrowDown', true, 'south', '1,000 ft south of the middle of KAPA'],
      ['ArrowLeft', true, 'west', '1,000 ft west of the middle of KAPA'],
    ])('%s (Shift %s) moves the pin %s, drops it and says where', async (key, shift, _way, words) => {
      const onChange = vi.fn();
      render(<Harness onChange={onChange} />);
      await settleMaps();
      const map = onlyMap();
      const outer = vi.fn();
      map.container.addEventListener('keydown', outer);
      expect(press(key, shift)).toBe(false);
      // The map never sees the key, so it does not pan the pin out of view.
      expect(outer).not.toHaveBeenCalled();
      const moved: GeoPoint = onChange.mock.calls[0][0];
      expect(map.markers[0].lngLat).toEqual([moved.longitude, moved.latitude]);
      const feet = shift ? 1000 : 100;
      const northFeet = (moved.latitude - KAPA.latitude) * 364_000;
      const eastFeet =
        (moved.longitude - KAPA.longitude) * 364_000 * Math.cos((KAPA.latitude * Math.PI) / 180);
      const expected = {
        ArrowUp: [feet, 0],
        ArrowRight: [0, feet],
        ArrowDown: [-feet, 0],
        ArrowLeft: [0, -feet],
      }[key];
      expect(northFeet).toBeCloseTo(expected![0], -1);
      expect(eastFeet).toBeCloseTo(expected![1], -1);
      expect(live()).toHaveTextContent(`The pin is ${words}.`);
      expect(status()).toHaveTextContent("Pin dropped. Your mechanic's directions and map go to it.");
      // The map follows the pin, keeping it in view.
      expect(map.camera.at(-1)).toEqual({
        kind: 'easeTo',
        args: [{ center: [moved.longitude, moved.latitude], duration: 300 }],
      });
    });

    it('leaves other keys, and arrows with Ctrl, Alt or Meta, to the page', async () => {
      const onChange = vi.fn();
      render(<Harness onChange={onChange} />);
      await settleMaps();
      for (const event of [
        { key: 'a' },
        { key: 'Tab' },
        { key: 'ArrowUp', ctrlKey: true },
        { key: 'ArrowUp', altKey: true },
      ]) {
        expect(fireEvent.keyDown(pin(), event)).toBe(true);
      }
      expect(onChange).not.toHaveBeenCalled();
    });

    it('moves on from where the pin is, through several presses', async () => {
      const onChange = vi.fn();
      render(<Harness onChange={onChange} />);
      await settleMaps();
      press('ArrowUp', true);
      press('ArrowUp', true);
      press('ArrowRight', true);
      press('ArrowRight', true);
      expect(onChange).toHaveBeenCalledTimes(4);
      expect(live()).toHaveTextContent('The pin is 0.5 mi north-east of the middle of KAPA.');
    });
  });
});
