import type { FormEvent } from 'react';
import { useAction } from '../ui/useAction';

/**
 * A form's submit handler that runs `work` once at a time and says when it is busy. `work` keeps
 * its own error handling (a form whose field messages go as the fields change keeps them itself).
 */
export function useFormSubmit(work: () => Promise<void>) {
  const action = useAction();
  function onSubmit(event: FormEvent) {
    event.preventDefault();
    void action.run(work);
  }
  return { busy: action.busy, onSubmit };
}
