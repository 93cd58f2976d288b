// How a work-settings section loads: once, when the page opens. A section whose record the
// service does not have for this account (its load gives null) shows nothing at all.
import { useLoad } from '../../ui/useLoad';

export const LOAD_FAILED_TEXT = 'This could not be loaded just now. Check your connection and open it again.';

export type SectionLoad<T> =
  { state: 'loading' } | { state: 'loaded'; value: T } | { state: 'none' } | { state: 'failed' };

/** Loads once; the setter replaces the loaded value with a later answer. */
export function useSectionLoad<T>(load: () => Promise<T | null>): [SectionLoad<T>, (value: T) => void] {
  // Loads when the page opens, never again on its own.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const loaded = useLoad(load, []);
  const state: SectionLoad<T> =
    loaded.status === 'failed'
      ? { state: 'failed' }
      : loaded.status !== 'loaded'
        ? { state: 'loading' }
        : loaded.data === null
          ? { state: 'none' }
          : { state: 'loaded', value: loaded.data };
  return [state, loaded.set];
}

/** What a section shows before it has its record: "Loading…" or the failure line. */
export function LoadLine({ load, className }: { load: SectionLoad<unknown>; className?: string }) {
  if (load.state === 'loading') return <p className={className ?? 'muted'}>Loading…</p>;
  if (load.state === 'failed') return <p className={className ?? 'error'}>{LOAD_FAILED_TEXT}</p>;
  return null;
}
