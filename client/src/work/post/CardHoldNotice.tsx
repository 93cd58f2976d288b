// Shown over a job that was just posted when its card-hold page did not open: the job is posted,
// and the hold still has to be placed, with the page's link again when it may be opened.
import { actionControl } from '../../ui/actionControl';
import { openExternal } from '../../core/device/openExternal';
import { useAction } from '../../ui/useAction';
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
  const opening = useAction();
  const { url } = hold;

  const open = (address: string) =>
    opening.run(() => openAddress(address), {
      text: () => 'It did not open this time either. Try again, or call our dispatch desk.',
      onSuccess: onOpened,
    });

  return (
    <div className="record-notice card-hold-notice" role="alert">
      <p>{CARD_HOLD_NOT_OPENED_TEXT}</p>
      {url && (
        <button type="button" {...actionControl(opening.busy)} onClick={() => void open(url)}>
          {OPEN_CARD_HOLD_LABEL}
        </button>
      )}
      {opening.error && <p className="error">{opening.error}</p>}
    </div>
  );
}
