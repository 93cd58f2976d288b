// The mechanic's job alerts: on a phone the push part; everywhere the e-mail about new jobs and
// quiet hours, each change saved at once.
import { useRef, useState } from 'react';
import './workSettings.css';
import type { ApiClient } from '../../core/api/apiClient';
import { isPhone, notificationSettingsPath } from '../../core/device/platform';
import type { PushStatus } from '../../core/alerts/types';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { errorText } from '../../core/api/apiError';
import { ErrorLine } from '../../ui/ErrorLine';
import { HOURS_OF_DAY, hourLabel, quietHoursOn, withEmail, withHour, zoneNote } from './notifyPrefs';
import type { NotifyPrefs, NotifyPrefsChange } from '../../core/api/records/workSettings';
import { OptimisticValue } from './optimisticValue';
import { PushButtons, pushErrorText } from './pushPart';
import { usePushStatus } from '../../ui/usePushStatus';
import { LoadLine, useSectionLoad } from './sectionLoad';
import { ChoiceRow, Field } from '../../ui/Field';

export interface JobAlertsSettingsProps {
  api: ApiClient;
  onOpenJob: (jobId: string) => void;
}

function pushNote(status: PushStatus): string | null {
  switch (status) {
    case 'off':
      return 'This phone is not set up for job alerts yet.';
    case 'checking':
      return 'Setting up job alerts…';
    case 'active':
      return 'Alerts on. This phone is told about new jobs near you, even when the app is closed.';
    case 'denied':
      return `Alerts are blocked on this phone. Turn them on in ${notificationSettingsPath()}.`;
    case 'error':
      return pushErrorText(
        'Job alerts could not be set up on this phone. Try again, or check your connection.',
      );
    default:
      return null;
  }
}

function PhonePush({ api, onOpenJob }: JobAlertsSettingsProps) {
  const status = usePushStatus();
  return (
    <>
      <p>{pushNote(status)}</p>
      <PushButtons api={api} status={status} onOpenJob={onOpenJob} turnOnLabel="Turn on job alerts" />
    </>
  );
}

function Preferences({ api, loaded }: { api: ApiClient; loaded: NotifyPrefs }) {
  const [prefs, setPrefs] = useState(loaded);
  const [failure, setFailure] = useState<string | null>(null);
  const saves = useRef<OptimisticValue<NotifyPrefs> | null>(null);
  saves.current ??= new OptimisticValue(loaded, setPrefs);

  async function change(next: NotifyPrefsChange) {
    setFailure(null);
    const outcome = await saves.current!.save({ ...prefs, ...next }, (value) =>
      api.setNotifyPrefs({ notify: value.notify, quietHours: value.quietHours }),
    );
    if (outcome.kind === 'failed') setFailure(errorText(outcome.error, SETTINGS_WORDS));
  }

  const quiet = prefs.quietHours;
  const note = zoneNote(quiet);
  return (
    <div className="form work-prefs">
      <ChoiceRow className="check">
        <input
          type="checkbox"
          checked={prefs.notify}
          onChange={(e) => void change(withEmail(prefs, e.target.checked))}
        />
        <span>Also email me about new jobs</span>
      </ChoiceRow>
      <ChoiceRow className="check">
        <input
          type="checkbox"
          checked={quiet !== null}
          onChange={(e) =>
            void change({ notify: prefs.notify, quietHours: e.target.checked ? quietHoursOn() : null })
          }
        />
        <span>Quiet hours</span>
      </ChoiceRow>
      {quiet && (
        <div className="quiet-hours">
          {(['start', 'end'] as const).map((which) => (
            <Field key={which} label={which === 'start' ? 'From' : 'Until'}>
              <select
                value={quiet[which]}
                onChange={(e) =>
                  void change({
                    notify: prefs.notify,
                    quietHours: withHour(quiet, which, Number(e.target.value)),
                  })
                }
              >
                {HOURS_OF_DAY.map((hour) => (
                  <option key={hour} value={hour}>
                    {hourLabel(hour)}
                  </option>
                ))}
              </select>
            </Field>
          ))}
        </div>
      )}
      {note && <p className="section-note">{note}</p>}
      {prefs.note && <p className="section-note">{prefs.note}</p>}
      <ErrorLine text={failure} />
    </div>
  );
}

export function JobAlertsSettings({ api, onOpenJob }: JobAlertsSettingsProps) {
  const [load] = useSectionLoad(() => api.notifyPrefs());
  return (
    <section className="section" aria-labelledby="job-alerts-heading">
      <h2 id="job-alerts-heading">Job alerts</h2>
      {isPhone() && <PhonePush api={api} onOpenJob={onOpenJob} />}
      <LoadLine load={load} />
      {load.state === 'loaded' && <Preferences api={api} loaded={load.value} />}
    </section>
  );
}
