// A long list drawn as a grid (one column or as many as its style fits) that the window scrolls:
// only the grid rows on screen and a margin either side are drawn, the rows above and below stand
// in as the list's own padding, so the items stay the list's children in their order. The columns
// and the gap are read from the list's computed style, so the style stays the one place they are
// set; each drawn row's height is measured on its first item (a grid row's items all stretch to it).
// The item holding the focus stays drawn wherever the window scrolls: its row is drawn beside the
// others, in its order, taken out of the padding, so the focus is never dropped by scrolling.
import { defaultRangeExtractor, useWindowVirtualizer } from '@tanstack/react-virtual';
import { useLayoutEffect, useState, type CSSProperties, type RefObject } from 'react';

/** A drawn grid row: its index and the items in it (`from` up to but not including `to`). */
export interface GridRow {
  index: number;
  from: number;
  to: number;
}

/**
 * A drawn item, by its index in the list; the first item of each grid row also carries the row's
 * index and `measure`, to hand to its element as `data-index` and `ref` (the row's height is its).
 */
export interface DrawnItem {
  index: number;
  gridRow?: number;
  measure?: (element: Element | null) => void;
}

export interface WindowedGrid {
  rows: GridRow[];
  /** The items of the drawn rows, in order. */
  items: DrawnItem[];
  /** The list's padding that stands in for the rows not drawn. */
  style: CSSProperties;
  /** Hands the virtualizer a row's first item to measure; it carries `data-index` = the row's index. */
  measure: (element: Element | null) => void;
  /** Scrolls the window to the page's end once the last rows are drawn and measured. */
  scrollToEnd: () => void;
}

interface GridShape {
  columns: number;
  gap: number;
  /** Where the list starts in the page. */
  top: number;
}

function readShape(list: HTMLElement): GridShape {
  const style = getComputedStyle(list);
  const tracks = style.gridTemplateColumns.split(' ').filter((track) => track !== '' && track !== 'none');
  return {
    columns: Math.max(1, tracks.length),
    gap: Number.parseFloat(style.rowGap) || 0,
    top: list.getBoundingClientRect().top + window.scrollY,
  };
}

const sameShape = (a: GridShape, b: GridShape) =>
  a.columns === b.columns && a.gap === b.gap && Math.abs(a.top - b.top) < 1;

/** Rows past the screen drawn either side: enough that Tab from the last drawn item reaches the next. */
const OVERSCAN_ROWS = 4;

export function useWindowedGrid(
  list: RefObject<HTMLElement | null>,
  count: number,
  estimateRowHeight: number,
  /** The index of an item to keep drawn (the one holding the focus), or null. */
  keep: number | null = null,
): WindowedGrid {
  const [shape, setShape] = useState<GridShape>({ columns: 1, gap: 0, top: 0 });
  // Read before the first paint and again whenever the page's layout may have moved the list or
  // changed its columns (the window resized, something above the list grew or went).
  useLayoutEffect(() => {
    const element = list.current;
    if (!element) return undefined;
    const read = () => {
      const next = readShape(element);
      setShape((before) => (sameShape(before, next) ? before : next));
    };
    read();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(read);
    observer.observe(document.body);
    observer.observe(element);
    return () => observer.disconnect();
  }, [list]);

  const { columns } = shape;
  const rowCount = Math.ceil(count / columns);
  const keptRow = keep !== null && keep >= 0 && keep < count ? Math.floor(keep / columns) : null;
  const virtualizer = useWindowVirtualizer({
    count: rowCount,
    rangeExtractor: (range) => {
      const indexes = defaultRangeExtractor(range);
      if (keptRow === null || indexes.includes(keptRow)) return indexes;
      return keptRow < (indexes[0] ?? 0) ? [keptRow, ...indexes] : [...indexes, keptRow];
    },
    estimateSize: () => estimateRowHeight,
    gap: shape.gap,
    overscan: OVERSCAN_ROWS,
    scrollMargin: shape.top,
    // A row not laid out (hidden, or no layout at all) keeps the guess: taken as no height, every
    // row would fit on the screen and all of them would be drawn.
    measureElement: (element, entry) => {
      const box = entry?.borderBoxSize[0];
      const size = box ? box.blockSize : (element as HTMLElement).offsetHeight;
      return size > 0 ? Math.round(size) : estimateRowHeight;
    },
  });
  const all = virtualizer.getVirtualItems();
  // The kept row when it is away from the rows on screen: it takes its height out of the padding.
  const away = (row: { index: number } | undefined, neighbour: { index: number } | undefined) =>
    row !== undefined &&
    row.index === keptRow &&
    neighbour !== undefined &&
    Math.abs(neighbour.index - row.index) > 1;
  const above = away(all[0], all[1]) ? all[0] : null;
  const below = away(all[all.length - 1], all[all.length - 2]) ? all[all.length - 1] : null;
  const drawn = all.filter((row) => row !== above && row !== below);
  const first = drawn[0];
  const last = drawn[drawn.length - 1];
  const total = virtualizer.getTotalSize();
  const outOfPlace = (row: { size: number } | null) => (row ? row.size + shape.gap : 0);
  const rows = all.map((row) => ({
    index: row.index,
    from: row.index * columns,
    to: Math.min(count, (row.index + 1) * columns),
  }));
  const measure = virtualizer.measureElement;
  const items: DrawnItem[] = [];
  for (const { index, from, to } of rows) {
    items.push({ index: from, gridRow: index, measure });
    for (let i = from + 1; i < to; i += 1) items.push({ index: i });
  }
  return {
    rows,
    items,
    style:
      first && last
        ? {
            paddingTop: Math.max(0, first.start - shape.top - outOfPlace(above)),
            paddingBottom: Math.max(0, total - (last.end - shape.top) - outOfPlace(below)),
          }
        : {},
    measure,
    scrollToEnd: virtualizer.scrollToEnd,
  };
}
