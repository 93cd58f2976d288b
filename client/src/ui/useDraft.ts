// A long form's state, kept as a draft on the device for the signed-in account while the form is
// open (core/stores/drafts). When the session ends under the form (the service restarted, the
// token refused), the draft stays, and the same account gets it back the next time it opens the
// form after signing in again. Leaving the form while signed in drops it, as does `clear()` after
// a successful send; a sign-out wipes it with every other key of the client.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useRef,
  useState,
  type Dispatch,
  type SetStateAction,
} from 'react';
import { readDraft, removeDraft, restoredLike, writeDraft } from '../core/stores/drafts';
import type { DraftForm } from '../core/stores/draftForms';

/** Whose drafts the forms keep (none before the account is known), given by the app frame. */
export interface DraftAccount {
  accountId: string | null;
  /** True while the session holds; a form that goes after it ended keeps its draft. */
  sessionHolds: () => boolean;
}

export const DraftAccountContext = createContext<DraftAccount>({
  accountId: null,
  sessionHolds: () => true,
});

export interface Draft<T> {
  value: T;
  set: Dispatch<SetStateAction<T>>;
  /** Drops the stored draft (the form was sent); what is typed next is kept again. */
  clear: () => void;
  /** The form opened with a draft of this account's. */
  restored: boolean;
}

/**
 * The form's state under `form` (its key in DRAFT_FORMS, with the job's id for a job's form):
 * the account's stored draft read against `start` when there is one, else `start`. With `form`
 * null it is plain state, kept nowhere.
 */
export function useDraft<T>(form: DraftForm | null, start: () => T): Draft<T> {
  const { accountId: account, sessionHolds } = useContext(DraftAccountContext);
  const accountId = form === null ? null : account;
  const [opened] = useState(() => {
    const fresh = start();
    const stored = accountId === null ? null : readDraft(accountId, form ?? '');
    return stored === null
      ? { value: fresh, restored: false }
      : { value: restoredLike(fresh, stored), restored: true };
  });
  const [value, set] = useState<T>(opened.value);
  // Something worth keeping: a restored draft, or anything typed since the form opened.
  const worthKeeping = useRef(opened.restored);
  const holds = useRef(sessionHolds);
  useEffect(() => {
    holds.current = sessionHolds;
  });

  // Declared before the writing effect, so that a remount (React's strict mode) writes it again.
  useEffect(
    () => () => {
      if (accountId !== null && form !== null && holds.current()) removeDraft(accountId, form);
    },
    [accountId, form],
  );
  useEffect(() => {
    if (accountId === null || form === null) return;
    if (value !== opened.value) worthKeeping.current = true;
    if (worthKeeping.current) writeDraft(accountId, form, value);
  }, [accountId, form, value, opened]);

  const clear = useCallback(() => {
    worthKeeping.current = false;
    if (accountId !== null && form !== null) removeDraft(accountId, form);
  }, [accountId, form]);

  return { value, set, clear, restored: opened.restored };
}
