// The mechanic application's link to the earnings explainer, which opens as a sheet over the form;
// "Apply now" in the sheet closes it and returns to the form.
import { useId, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { Dialog } from '../../ui/Dialog';
import { HowYouEarn } from './HowYouEarn';
import { useLadder } from './useLadder';

export function HowYouEarnLink({ api }: { api: ApiClient }) {
  const ladder = useLadder(api, true);
  const [open, setOpen] = useState(false);
  const headingId = useId();

  if (!ladder || ladder.length === 0) return null;
  return (
    <>
      <button type="button" className="link-button how-you-earn-link" onClick={() => setOpen(true)}>
        How you earn: keep your whole quote
      </button>
      {open && (
        <Dialog labelledBy={headingId} onClose={() => setOpen(false)} initialFocus="box">
          <HowYouEarn levels={ladder} headingId={headingId} onApply={() => setOpen(false)} />
        </Dialog>
      )}
    </>
  );
}

export default HowYouEarnLink;
