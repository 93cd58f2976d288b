// The four support actions on a looked-up account, each with what it does under it and its own
// notice: clear the lockout, e-mail a reset link, sign out every device (confirmed by a second
// button) and remove two-step sign-in (confirmed with a note on how the caller was identified).
import { actionControl } from '../../ui/actionControl';
import { Field } from '../../ui/Field';
import { InlineConfirm } from '../../ui/InlineConfirm';
import type { AccountFound, SupportActionKind } from '../../core/api/records/deskPeople';
import { DeskNoticeLine, type DeskNotice } from '../useDeskAction';

export const TWO_STEP_NOTE_MIN = 10;

export interface SupportActionsProps {
  found: AccountFound;
  /** The action running, or null. */
  running: string | null;
  /** The last action's notice, shown under that action (`at`). */
  notice: DeskNotice | null;
  confirming: SupportActionKind | null;
  note: string;
  onConfirm: (kind: SupportActionKind | null) => void;
  onNote: (note: string) => void;
  onRun: (kind: SupportActionKind) => void;
}

function Notice({ notice, kind }: { notice: DeskNotice | null; kind: SupportActionKind }) {
  return <DeskNoticeLine notice={notice?.at === kind ? notice : null} />;
}

interface ConfirmPairProps {
  label: string;
  runningLabel: string;
  running: boolean;
  busy: boolean;
  /** What else holds the action back (the note not yet long enough). */
  held?: boolean;
  onRun: () => void;
  onCancel: () => void;
}

/** The confirming button of a dangerous action beside its Cancel. */
function ConfirmPair({
  label,
  runningLabel,
  running,
  busy,
  held = false,
  onRun,
  onCancel,
}: ConfirmPairProps) {
  return (
    <div className="pair">
      <button type="button" className="danger" disabled={held} {...actionControl(busy)} onClick={onRun}>
        {running ? runningLabel : label}
      </button>
      <button type="button" className="secondary" {...actionControl(busy)} onClick={onCancel}>
        Cancel
      </button>
    </div>
  );
}

export function SupportActions(props: SupportActionsProps) {
  const { found, running, notice, confirming, note, onConfirm, onNote, onRun } = props;
  const busy = running !== null;
  const locked = found.lockouts.some((lockout) => lockout.retryAfterSeconds > 0);
  const twoStepOn = found.user.mfaEnabledAt !== null;
  const opener = (kind: SupportActionKind, label: string) => (
    <button
      type="button"
      className="link urgent-text"
      {...actionControl(busy)}
      onClick={() => onConfirm(kind)}
    >
      {label}
    </button>
  );

  return (
    <>
      <div className="support-actions">
        <div>
          <button
            type="button"
            className={locked ? undefined : 'secondary'}
            {...actionControl(busy)}
            onClick={() => onRun('clear_lockout')}
          >
            {running === 'clear_lockout' ? 'Clearing…' : 'Clear the lockout'}
          </button>
          <p className="meta">
            Lets them try again immediately. The password is still required, so there is no risk in doing
            this: only the per-address counter is cleared, never the shared per-IP one.
          </p>
          <Notice notice={notice} kind="clear_lockout" />
        </div>
        <div>
          <button type="button" className="secondary" {...actionControl(busy)} onClick={() => onRun('reset')}>
            {running === 'reset' ? 'Sending…' : 'Email a reset link'}
          </button>
          <p className="meta">
            Goes to <b>{found.user.email}</b> , the address on the account, never to whoever is on the phone.
            A caller pretending to be someone else gains nothing from this.
          </p>
          <Notice notice={notice} kind="reset" />
        </div>
        <div>
          <InlineConfirm
            open={confirming === 'sign_out'}
            onCancel={() => onConfirm(null)}
            // It starts on Cancel, so that a second Enter does not sign everybody out.
            initialFocus={(area) => area.querySelector('button.secondary')}
            opener={opener('sign_out', 'Sign out every device')}
          >
            <ConfirmPair
              label="Yes, sign out every device"
              runningLabel="Signing out…"
              running={running === 'sign_out'}
              busy={busy}
              onRun={() => onRun('sign_out')}
              onCancel={() => onConfirm(null)}
            />
          </InlineConfirm>
          <p className="meta">
            For a reported compromise. They can sign back in with the same password, so pair it with a reset
            link if the password is the problem. To stop someone <em>working</em>, suspend the mechanic
            instead.
          </p>
          <Notice notice={notice} kind="sign_out" />
        </div>
      </div>
      {twoStepOn && (
        <div className="desk-panel urgent">
          <p>
            <b>Two-step sign-in is on</b>
          </p>
          <p className="meta">
            Everything above restores access without weakening the account. Removing this does the opposite:
            it turns a two-factor account back into a password-only one. Do it only when they have lost both
            their phone and their recovery codes, <b>and only after confirming who they are some other way</b>
            : a callback to the number on file, or a colleague who knows them. Every device is signed out at
            the same time, so if this is run on a caller who was not really them, the real owner finds out.
          </p>
          <InlineConfirm
            open={confirming === 'clear_two_step'}
            onCancel={() => onConfirm(null)}
            opener={opener('clear_two_step', 'Remove two-step sign-in')}
          >
            <div className="desk-suspend">
              <Field label="How did you confirm this is them?" className="grow">
                <textarea
                  placeholder="Called back on the number on file; confirmed last two jobs."
                  value={note}
                  onChange={(e) => onNote(e.target.value)}
                />
              </Field>
              <ConfirmPair
                label="Remove two-step sign-in"
                runningLabel="Removing…"
                running={running === 'clear_two_step'}
                busy={busy}
                held={note.trim().length < TWO_STEP_NOTE_MIN}
                onRun={() => onRun('clear_two_step')}
                onCancel={() => onConfirm(null)}
              />
            </div>
          </InlineConfirm>
        </div>
      )}
      {/* Outside the block, which is gone once the removal went through. */}
      <Notice notice={notice} kind="clear_two_step" />
    </>
  );
}
