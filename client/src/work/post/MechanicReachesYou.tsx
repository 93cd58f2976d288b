// "How the mechanic reaches you": where the aircraft is (address, ramp access, a pin on the map)
// and who to call. Released only to the mechanic who accepts the job.
import { NO_FIX_TEXT, oneGoodFix } from '../../core/location/devicePosition';
import { ChoiceRow, Field, FieldError } from '../../ui/Field';
import { ChoiceSelect } from './ChoiceSelect';
import { ADDRESS_MAX_LENGTH } from './jobForm';
import { JobTextField } from './JobTextField';
import { PinPicker, type LocateResult } from './PinPicker';
import {
  CHOOSE_LABEL,
  RAMP_ACCESS,
  RAMP_ACCESS_LABELS,
  RAMP_ACCESS_NOTE,
  RAMP_ACCESS_QUESTION,
} from './rules';
import type { FormSectionProps } from './usePostJob';
import { type Me } from '../../core/api/records/account';
import { type GeoPoint } from '../../core/api/records/board';

async function locateDevice(): Promise<LocateResult> {
  try {
    const found = await oneGoodFix();
    return found.ok
      ? { latitude: found.fix.latitude, longitude: found.fix.longitude }
      : { problem: found.reason };
  } catch {
    return { problem: NO_FIX_TEXT };
  }
}

export interface MechanicReachesYouProps extends FormSectionProps {
  me: Me | null;
  code: string;
  airportPoint: GeoPoint | null;
  pin: GeoPoint | null;
  setPin: (pin: GeoPoint | null) => void;
}

export function MechanicReachesYou({
  me,
  code,
  airportPoint,
  pin,
  setPin,
  ...section
}: MechanicReachesYouProps) {
  const { form, errors, set } = section;
  return (
    <>
      <div className="job-form-part">
        <h2>How the mechanic reaches you</h2>
        <p className="section-note">
          Released to the mechanic who accepts this job, and to nobody else. It never appears on the public
          board.
        </p>
      </div>

      <JobTextField
        {...section}
        name="locationAddress"
        label="Where is the aircraft?"
        input={{
          maxLength: ADDRESS_MAX_LENGTH,
          autoComplete: 'street-address',
          placeholder: 'Street address and city, or the FBO by name',
        }}
        hint="Your mechanic's directions go here. Add the hangar, ramp or gate if it helps."
      />
      <Field label={RAMP_ACCESS_QUESTION} hint={RAMP_ACCESS_NOTE}>
        <ChoiceSelect
          value={form.rampAccess}
          choices={RAMP_ACCESS}
          labels={RAMP_ACCESS_LABELS}
          blank={CHOOSE_LABEL}
          onChange={(rampAccess) => set({ rampAccess })}
        />
      </Field>

      <div className="field" role="group" aria-labelledby="pin-label">
        <span id="pin-label" className="field-label">
          Drop a pin on the aircraft
        </span>
        <PinPicker
          airport={airportPoint}
          airportCode={code}
          value={pin}
          onChange={setPin}
          onLocate={locateDevice}
        />
        {errors.aircraftPin && <FieldError>{errors.aircraftPin}</FieldError>}
      </div>

      <JobTextField {...section} name="contactName" label="Contact name" input={{ autoComplete: 'name' }} />
      <JobTextField
        {...section}
        name="contactPhone"
        label="Contact phone"
        input={{ type: 'tel', autoComplete: 'tel' }}
      />
      {me?.textsAvailable === true && (
        <ChoiceRow className="choice">
          <input
            type="checkbox"
            checked={form.textUpdates}
            onChange={(e) => set({ textUpdates: e.target.checked })}
          />
          <span className="choice-text">
            <span className="choice-label">Text me updates about this job</span>
            <span className="choice-hint">
              Quorvel will text this number when a mechanic is matched and as the job moves. Message frequency
              varies by job. Msg &amp; data rates may apply. Reply STOP to opt out, HELP for help. Not
              required to post a job.
            </span>
          </span>
        </ChoiceRow>
      )}
      <JobTextField
        {...section}
        name="contactEmail"
        label="Contact email"
        input={{ type: 'email', autoComplete: 'email' }}
      />
      <JobTextField
        {...section}
        name="operatorName"
        label="Operator or company (optional)"
        input={{ autoComplete: 'organization' }}
      />
    </>
  );
}
