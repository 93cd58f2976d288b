// A desk page's actions on the service: one at a time through useAction, each clearing the last
// notice, then showing its own (or the failure's line) and reloading the page.
import { useCallback, useMemo, useState } from 'react';
import { OutcomeLine } from '../ui/OutcomeLine';
import { useAction } from '../ui/useAction';
import { DESK_ACTION_WORDS } from './deskErrors';

/** A notice under a desk page's head or row: good, bad, or a warning (done, but not all of it). */
export interface DeskNotice {
  text: string;
  tone: 'good' | 'bad' | 'warn';
  /** The key of the action it tells of, for a page that shows it beside that action's row. */
  at?: string;
  /** A link the action made, shown whole under the text for the desk to copy. */
  link?: string;
  /** The id its line takes: where the action's focus watch finds its outcome. */
  id?: string;
}

export const NOTICE_CLASS: Readonly<Record<DeskNotice['tone'], string>> = {
  good: 'notice',
  bad: 'notice bad',
  warn: 'notice warn',
};

/** The notice, if any, in its tone, in a live region of its own (already on the page when it speaks). */
export function DeskNoticeLine({ notice }: { notice: DeskNotice | null }) {
  return (
    <OutcomeLine
      text={notice?.text ?? null}
      id={notice?.id}
      className={notice ? NOTICE_CLASS[notice.tone] : ''}
    >
      {notice?.link && (
        <pre className="support-link">
          <code>{notice.link}</code>
        </pre>
      )}
    </OutcomeLine>
  );
}

/** What an action gives for its notice: a good text, a notice of any tone, or none. */
export type NoticeOf<A> = (answer: A) => DeskNotice | string | null | undefined | void;

export interface DeskAction {
  /** The key of the action running, or null. */
  busy: string | null;
  /** The last action's notice: its own, or its failure's line (tone bad). */
  notice: DeskNotice | null;
  /**
   * Runs one action unless another is running; resolves to true when the service accepted it.
   * The page is reloaded after it went through (and after a failure too, with `reloadAfterFailure`).
   */
  run: <A>(key: string, call: () => Promise<A>, notice?: NoticeOf<A>) => Promise<boolean>;
  /** Clears the notice, for one the page gives of its own. */
  clear: () => void;
}

export interface DeskActionOptions {
  /** Reload after a failed action as well: the page's record may have changed all the same. */
  reloadAfterFailure?: boolean;
}

export function useDeskAction(reload: () => void, options: DeskActionOptions = {}): DeskAction {
  const { reloadAfterFailure = false } = options;
  const {
    run: act,
    running,
    error,
    done,
    clear,
    outcomeId,
  } = useAction<string, DeskNotice>(DESK_ACTION_WORDS);
  // The key of the last action, whose failure's line is told of it.
  const [last, setLast] = useState<string | undefined>(undefined);

  const run = useCallback(
    async <A,>(key: string, call: () => Promise<A>, toNotice?: NoticeOf<A>): Promise<boolean> => {
      const outcome = await act(
        () => {
          setLast(key);
          return call();
        },
        {
          name: key,
          onSuccess: (answer) => {
            const next = toNotice?.(answer);
            reload();
            if (!next) return null;
            return typeof next === 'string' ? { text: next, tone: 'good', at: key } : { at: key, ...next };
          },
        },
      );
      if (outcome === 'failed' && reloadAfterFailure) reload();
      return outcome === 'done';
    },
    [act, reload, reloadAfterFailure],
  );

  const notice = useMemo<DeskNotice | null>(() => {
    if (error) return { text: error, tone: 'bad', at: last, id: outcomeId };
    return done && { ...done, id: outcomeId };
  }, [error, last, done, outcomeId]);
  return { busy: running || null, notice, run, clear };
}
