import { useState, type FormEvent } from 'react';

/**
 * A form's submit handler that runs `work` once at a time and says when it is busy. `work` keeps
 * its own error handling; the busy flag clears however it ends.
 */
export function useFormSubmit(work: () => Promise<void>) {
  const [busy, setBusy] = useState(false);
  async function onSubmit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    try {
      await work();
    } finally {
      setBusy(false);
    }
  }
  return { busy, onSubmit };
}
