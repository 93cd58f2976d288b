// The board map's pins for the keyboard, the pointer and a screen reader: one button over each pin
// or group the map has drawn, named as the pin, invisible over the map's own drawing until the
// keyboard brings it into view. The group is one tab stop; the arrow keys walk it in reading order.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { jobsPinClass } from './jobsMapFit';
import { drawnPinLabel, type DrawnPin } from './drawnPins';

export interface JobsMapKeysProps {
  drawn: readonly DrawnPin[];
  selected: string | null;
  onPress: (drawn: DrawnPin) => void;
}

const STEPS: Record<string, (index: number, last: number) => number> = {
  ArrowRight: (i, last) => Math.min(i + 1, last),
  ArrowDown: (i, last) => Math.min(i + 1, last),
  ArrowLeft: (i) => Math.max(i - 1, 0),
  ArrowUp: (i) => Math.max(i - 1, 0),
  Home: () => 0,
  End: (_i, last) => last,
};

export function JobsMapKeys({ drawn, selected, onPress }: JobsMapKeysProps) {
  const listRef = useRef<HTMLDivElement>(null);
  const [current, setCurrent] = useState<string | null>(null);
  /** The key the focus was last on while inside; kept when its button goes, so focus can follow. */
  const focusedRef = useRef<string | null>(null);

  const stop =
    drawn.find((d) => d.key === current) ??
    drawn.find((d) => d.cluster === null && d.pin.airport === selected) ??
    drawn[0];

  const latest = useRef({ drawn, onPress });
  useEffect(() => {
    latest.current = { drawn, onPress };
  });

  // A press on a pin is taken here, below the map, so that it never reaches the map as a press of
  // its own (the page's handlers sit above the map's).
  useEffect(() => {
    const list = listRef.current;
    const press = (event: Event) => {
      const key = event.target instanceof Element ? event.target.closest('button')?.dataset.key : undefined;
      const pressed = latest.current.drawn.find((d) => d.key === key);
      if (!pressed) return;
      event.stopPropagation();
      setCurrent(pressed.key);
      latest.current.onPress(pressed);
    };
    list?.addEventListener('click', press);
    return () => list?.removeEventListener('click', press);
  }, []);

  // A focused pin that left the view hands the focus to the group's tab stop.
  useEffect(() => {
    const list = listRef.current;
    if (!list || focusedRef.current === null || list.contains(document.activeElement)) return;
    if (document.activeElement && document.activeElement !== document.body) return;
    list.querySelector<HTMLButtonElement>('button[tabindex="0"]')?.focus();
  }, [drawn]);

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const step = STEPS[event.key];
    if (!step) return;
    event.preventDefault();
    const next = step(index, drawn.length - 1);
    setCurrent(drawn[next].key);
    listRef.current?.querySelectorAll('button')[next]?.focus();
  };

  return (
    <div
      ref={listRef}
      className="jobs-map-keys"
      onFocus={(event) => {
        focusedRef.current = event.target.dataset.key ?? null;
      }}
      onBlur={(event) => {
        const to = event.relatedTarget;
        if (to instanceof Node && !listRef.current?.contains(to)) focusedRef.current = null;
      }}
    >
      {drawn.map((d, index) => {
        const label = drawnPinLabel(d);
        const isSelected = d.cluster === null && d.pin.airport === selected;
        return (
          <button
            key={d.key}
            type="button"
            data-key={d.key}
            className={[jobsPinClass(d.pin, isSelected), d.cluster !== null && 'group']
              .filter(Boolean)
              .join(' ')}
            style={{ left: d.x, top: d.y }}
            aria-label={label}
            title={label}
            aria-pressed={d.cluster === null ? isSelected : undefined}
            tabIndex={d === stop ? 0 : -1}
            onKeyDown={(event) => onKeyDown(event, index)}
          >
            {d.pin.count}
          </button>
        );
      })}
    </div>
  );
}
