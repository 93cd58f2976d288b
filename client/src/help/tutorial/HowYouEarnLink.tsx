// The mechanic application's link to the earnings explainer, which opens as a sheet over the form;
// "Apply now" in the sheet closes it and returns to the form.
import { useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { HowYouEarn } from './HowYouEarn';
import { useLadder } from './useLadder';

export function HowYouEarnLink({ api }: { api: ApiClient }) {
  const ladder = useLadder(api, true);
  const [open, setOpen] = useState(false);
  const dialog = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    if (open) dialog.current?.focus({ preventScroll: true });
  }, [open]);

  if (!ladder || ladder.length === 0) return null;
  return (
    <>
      <button type="button" className="link-button how-you-earn-link" onClick={() => setOpen(true)}>
        How you earn: keep your whole quote
      </button>
      {open && (
        <div
          className="sheet-backdrop"
          onClick={(event) => {
            if (event.target === event.currentTarget) setOpen(false);
          }}
        >
          <div
            ref={dialog}
            className="sheet"
            role="dialog"
            aria-modal="true"
            aria-labelledby="how-you-earn-sheet"
            tabIndex={-1}
            onKeyDown={(event) => {
              if (event.key === 'Escape') setOpen(false);
            }}
          >
            <HowYouEarn levels={ladder} headingId="how-you-earn-sheet" onApply={() => setOpen(false)} />
          </div>
        </div>
      )}
    </>
  );
}

export default HowYouEarnLink;
