// Sending a signed summary (a close-out or a correction): one request at a time, nothing kept to
// send later; a failure leaves its line and the fields' messages, success hands over to `onDone`.
import { useState } from 'react';
import type { SummaryEntry, SummaryTextField } from '../../core/api/records/job';
import { fieldErrorsOf, formErrorText, WORK_PERFORMED_MAX } from './closeOutEntry';

export function useSummarySend<E extends SummaryEntry>(
  start: () => E,
  offlineText: string,
  failedText: string,
) {
  const [entry, setEntry] = useState(start);
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [fieldErrors, setFieldErrors] = useState<Record<string, string>>({});
  const set = (field: SummaryTextField, value: string) => setEntry((was) => ({ ...was, [field]: value }));
  const tick = (on: boolean) => setEntry((was) => ({ ...was, confirmLogbookEntries: on }));

  const send = async (request: () => Promise<unknown>, onDone: () => void) => {
    // Too long a description is refused here, where its field says why, and nothing is cut.
    if ((entry.workPerformed ?? '').length > WORK_PERFORMED_MAX) {
      document.getElementById('workPerformed')?.focus();
      return;
    }
    setSending(true);
    setError(null);
    setFieldErrors({});
    try {
      await request();
    } catch (failure) {
      setError(formErrorText(failure, offlineText, failedText));
      setFieldErrors(fieldErrorsOf(failure));
      setSending(false);
      return;
    }
    onDone();
  };
  return { entry, set, tick, sending, error, fieldErrors, send };
}
