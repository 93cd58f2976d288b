// Sending a signed summary (a close-out or a correction): one request at a time, nothing kept to
// send later; a failure leaves its line and the fields' messages, success hands over to `onDone`.
import { useAction } from '../../ui/useAction';
import { useDraft } from '../../ui/useDraft';
import type { DraftForm } from '../../core/stores/draftForms';
import { WORK_PERFORMED_MAX } from './closeOutEntry';
import { type SummaryEntry, type SummaryTextField } from '../../core/api/records/job';

export function useSummarySend<E extends SummaryEntry>(
  start: () => E,
  offlineText: string,
  failedText: string,
  /** The draft's key when what is typed is kept across a session's end (ui/useDraft). */
  draftKey: DraftForm | null = null,
) {
  const { value: entry, set: setEntry, clear, restored } = useDraft(draftKey, start);
  const action = useAction({ offline: offlineText, fallback: failedText });
  const set = (field: SummaryTextField, value: string) => setEntry((was) => ({ ...was, [field]: value }));
  const tick = (on: boolean) => setEntry((was) => ({ ...was, confirmLogbookEntries: on }));

  const send = async (request: () => Promise<unknown>, onDone: () => void) => {
    // Too long a description is refused here, where its field says why, and nothing is cut.
    if ((entry.workPerformed ?? '').length > WORK_PERFORMED_MAX) {
      document.getElementById('workPerformed')?.focus();
      return;
    }
    await action.run(request, {
      onSuccess: () => {
        clear();
        onDone();
      },
    });
  };
  const { busy: sending, error, fieldErrors } = action;
  return { entry, set, tick, sending, error, fieldErrors, send, restored };
}
