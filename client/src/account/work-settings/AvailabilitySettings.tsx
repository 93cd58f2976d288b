// Duty on or off: whether the mechanic is offered work at all.
import { actionControl } from '../../ui/actionControl';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { ErrorLine } from '../../ui/ErrorLine';
import type { Me } from '../../core/api/records/account';

export interface AvailabilitySettingsProps {
  api: ApiClient;
  me: Me;
  onMeChanged: (me: Me) => void;
}

export function AvailabilitySettings({ api, me, onMeChanged }: AvailabilitySettingsProps) {
  const action = useAction(SETTINGS_WORDS);
  const mechanic = me.mechanic;
  if (!mechanic) return null;
  const onDuty = mechanic.isAvailable;
  const verified = mechanic.verificationStatus === 'VERIFIED';

  const toggle = () =>
    action.run(() => api.setAvailability(!onDuty), {
      onSuccess: (answer) =>
        onMeChanged({ ...me, mechanic: { ...mechanic, isAvailable: answer.isAvailable } }),
    });

  return (
    <section className="section" aria-labelledby="duty-heading">
      <h2 id="duty-heading">{onDuty ? 'You are on duty' : 'You are off duty'}</h2>
      {verified ? (
        <p>
          {onDuty
            ? 'You are told about jobs near your home base.'
            : 'You are not told about new jobs. Going off duty takes effect immediately.'}
        </p>
      ) : (
        <>
          <p>Job alerts start once your certificate is verified.</p>
          <p className="notice">
            Your certificate is still being checked. You can read the board, but you cannot accept work until
            dispatch has verified it.
          </p>
        </>
      )}
      <div className="actions">
        <button
          type="button"
          className={onDuty ? 'secondary' : undefined}
          {...actionControl(action.busy)}
          onClick={() => void toggle()}
        >
          {action.busy ? 'Updating…' : onDuty ? 'Go off duty' : 'Go on duty'}
        </button>
      </div>
      <ErrorLine text={action.error} />
    </section>
  );
}
