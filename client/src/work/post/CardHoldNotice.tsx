// Shown over a job that was just posted when its card-hold page did not open: the job is posted,
// and the hold still has to be placed, with the page's link again when it may be opened.
import { useState } from 'react';
import { openExternal } from '../../core/device/openExternal';
import type { UnplacedCardHold } from './postJob';
import './postJobForm.css';

export const CARD_HOLD_NOT_OPENED_TEXT =
  'Your job is posted, but the page for the hold on your card did not open. Mechanics are told once the hold is placed.';
export const OPEN_CARD_HOLD_LABEL = 'Open the card-hold page';

export interface CardHoldNoticeProps {
  hold: UnplacedCardHold;
  /** The page opened: the notice can go. */
  onOpened: () => void;
  openAddress?: (url: string) => Promise<void>;
}

export function CardHoldNotice({ hold, onOpened, openAddress = openExternal }: CardHoldNoticeProps) {
  const [opening, setOpening] = useState(false);
  const [failed, setFailed] = useState(false);
  const { url } = hold;

  async function open(address: string) {
    setOpening(true);
    setFailed(false);
    try {
      await openAddress(address);
      onOpened();
    } catch {
      setFailed(true);
      setOpening(false);
    }
  }

  return (
    <div className="record-notice card-hold-notice" role="alert">
      <p>{CARD_HOLD_NOT_OPENED_TEXT}</p>
      {url && (
        <button type="button" disabled={opening} onClick={() => void open(url)}>
          {OPEN_CARD_HOLD_LABEL}
        </button>
      )}
      {failed && (
        <p className="error">It did not open this time either. Try again, or call our dispatch desk.</p>
      )}
    </div>
  );
}
