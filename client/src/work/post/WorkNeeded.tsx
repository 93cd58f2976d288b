// What the work needs: its kind, the certifications asked for, the maintenance data on hand, and
// whether an Inspection Authorization is required.
import { ChoiceRow, Field, FieldError } from '../../ui/Field';
import { CERTIFICATIONS } from '../../ui/jobs/labels';
import { tickCertification, tickMaintenanceData } from './jobForm';
import {
  MAINTENANCE_DATA,
  MAINTENANCE_DATA_LABELS,
  MAINTENANCE_DATA_NOTE,
  MAINTENANCE_DATA_QUESTION,
  WORK_TYPE_LABELS,
  WORK_TYPES,
  workTypeNote,
} from './rules';
import { ChoiceSelect } from './ChoiceSelect';
import type { FormSectionProps } from './usePostJob';

export const WORK_TYPE_DEFAULT_HINT =
  'An annual, or a major repair or alteration, is offered only to mechanics holding a current Inspection Authorization.';
export const AVIONICS_NOTE =
  'Airframe and Powerplant are FAA ratings. Avionics is not: a mechanic can install and troubleshoot avionics, but repairing an instrument, and the transponder and altimeter tests (14 CFR 91.411, 91.413), are repair-station work.';

function KindOfWork({ form, set }: FormSectionProps) {
  return (
    <Field label="Kind of work" hint={workTypeNote(form.workType) ?? WORK_TYPE_DEFAULT_HINT}>
      <ChoiceSelect
        value={form.workType}
        choices={WORK_TYPES}
        labels={WORK_TYPE_LABELS}
        onChange={(workType) => workType && set({ workType })}
      />
    </Field>
  );
}

function CertificationsNeeded({ form, errors, set }: FormSectionProps) {
  const avionics = form.certifications.includes('Avionics');
  const notes = [errors.certifications && 'certifications-error', avionics && 'avionics-note'];
  return (
    <fieldset
      className="checks"
      aria-describedby={notes.filter(Boolean).join(' ') || undefined}
      aria-invalid={errors.certifications ? true : undefined}
    >
      <legend className="field-label">Certifications needed</legend>
      {CERTIFICATIONS.map((cert) => (
        <ChoiceRow key={cert} className="check">
          <input
            type="checkbox"
            checked={form.certifications.includes(cert)}
            onChange={(e) =>
              set({ certifications: tickCertification(form.certifications, cert, e.target.checked) })
            }
          />
          <span>{cert}</span>
        </ChoiceRow>
      ))}
      {errors.certifications && <FieldError id="certifications-error">{errors.certifications}</FieldError>}
      {avionics && (
        <span id="avionics-note" className="field-note">
          {AVIONICS_NOTE}
        </span>
      )}
    </fieldset>
  );
}

function MaintenanceDataOnHand({ form, set }: FormSectionProps) {
  return (
    <fieldset className="checks" aria-describedby="maintenance-data-note">
      <legend className="field-label">{MAINTENANCE_DATA_QUESTION}</legend>
      {MAINTENANCE_DATA.map((value) => (
        <ChoiceRow key={value} className="check">
          <input
            type="checkbox"
            checked={form.maintenanceData.includes(value)}
            onChange={(e) =>
              set({ maintenanceData: tickMaintenanceData(form.maintenanceData, value, e.target.checked) })
            }
          />
          <span>{MAINTENANCE_DATA_LABELS[value]}</span>
        </ChoiceRow>
      ))}
      <span id="maintenance-data-note" className="field-note">
        {MAINTENANCE_DATA_NOTE}
      </span>
    </fieldset>
  );
}

function RequiresIA({ form, set }: FormSectionProps) {
  return (
    <ChoiceRow className="choice">
      <input
        type="checkbox"
        checked={form.requiresIA}
        onChange={(e) => set({ requiresIA: e.target.checked })}
      />
      <span className="choice-text">
        <span className="choice-label">Requires Inspection Authorization (IA)</span>
        <span className="choice-hint">
          Tick for an annual inspection, or a major repair or alteration. Only mechanics holding a current IA
          will be able to accept it.
        </span>
      </span>
    </ChoiceRow>
  );
}

export function WorkNeeded(props: FormSectionProps) {
  return (
    <>
      <KindOfWork {...props} />
      <CertificationsNeeded {...props} />
      <MaintenanceDataOnHand {...props} />
      <RequiresIA {...props} />
    </>
  );
}
