// The operator's "Post an AOG" screen: one long form describing a grounded or due aircraft, with
// look-ups while typing (the airport's point, mechanics near it, the FAA registry), the total with
// the service fee, and the post, after which the card-hold page opens when the service asks for it.
// The state, look-ups and post live in `usePostJob`; each part of the form is a section of its own.
import { openExternal } from '../../core/device/openExternal';
import { ErrorLine } from '../../ui/ErrorLine';
import { Field, FieldAlerts } from '../../ui/Field';
import { useRefusalLine } from '../../ui/useErrorFocus';
import { RestoredNote } from '../../ui/RestoredNote';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { AirportInput } from '../../ui/jobs/AirportInput';
import { ISSUE_MAX_LENGTH } from '../../ui/jobs/labels';
import { BudgetAndMatch } from './BudgetAndMatch';
import { CoveredWork } from './CoveredWork';
import { JobTextField } from './JobTextField';
import { MechanicReachesYou } from './MechanicReachesYou';
import { PlannedDays } from './PlannedDays';
import type { UnplacedCardHold } from './postJob';
import { UrgencyChoice } from './UrgencyChoice';
import { usePostJob, type PostFormApi } from './usePostJob';
import { WorkNeeded } from './WorkNeeded';
import './postJobForm.css';
import { type Me } from '../../core/api/records/account';

export { BUDGET_ASKED_TEXT } from './BudgetAndMatch';
export type { PostFormApi } from './usePostJob';

export interface PostJobFormProps {
  api: PostFormApi;
  me: Me | null;
  onBack: () => void;
  /** The new job's id, and the card hold still to place when its page did not open. */
  onPosted: (id: string, unplacedCardHold: UnplacedCardHold | null) => void;
  /** Opens an outside address; the system's browser by default. */
  openAddress?: (url: string) => Promise<void>;
}

export function PostJobForm({ api, me, onBack, onPosted, openAddress = openExternal }: PostJobFormProps) {
  const { formRef, budgetRef, fromRef, toRef, submit, ...job } = usePostJob({
    api,
    me,
    onPosted,
    openAddress,
  });
  const { form, errors, set } = job;
  const section = { form, errors, set };
  // One announcement of a refusal, naming the fields; each field's note is read on its field.
  const refusal = useRefusalLine(formRef, job.formError, job.refusals, errors);
  return (
    <main className="shell with-tabs job-form">
      <ScreenHeader title="Post an AOG" onBack={onBack} />
      <FieldAlerts value={false}>
        <form ref={formRef} className="form" noValidate onSubmit={(e) => void submit(e)}>
          <RestoredNote restored={job.restored} />
          <JobTextField
            {...section}
            name="tailNumber"
            label="Tail number"
            input={{
              placeholder: 'N172AB',
              autoCapitalize: 'characters',
              autoCorrect: 'off',
              autoComplete: 'off',
              spellCheck: false,
            }}
          />
          <Field label="Airport" error={errors.airportCode} hint={job.airportHint}>
            <AirportInput
              api={api}
              value={form.airportCode}
              onChange={(text) => set({ airportCode: text })}
            />
          </Field>
          <JobTextField
            {...section}
            name="aircraftMakeModel"
            label="Aircraft type"
            input={{ placeholder: 'Cessna 172S' }}
            hint={job.registryHint}
          />
          <Field label="What's wrong?" error={errors.issueDescription}>
            <textarea
              name="issueDescription"
              value={form.issueDescription}
              maxLength={ISSUE_MAX_LENGTH}
              placeholder="Describe the squawk, symptoms, any troubleshooting done…"
              onChange={(e) => set({ issueDescription: e.target.value })}
            />
          </Field>

          <UrgencyChoice {...section} />
          {form.urgency === 'SCHEDULING_AHEAD' && (
            <PlannedDays
              {...section}
              today={job.today}
              clearError={job.clearError}
              fromRef={fromRef}
              toRef={toRef}
            />
          )}
          <WorkNeeded {...section} />
          <CoveredWork {...section} clearError={job.clearError} />
          <BudgetAndMatch
            {...section}
            fees={job.fees}
            budgetAsked={job.budgetAsked}
            budgetRef={budgetRef}
            chooseFirst={job.chooseFirst}
          />
          <MechanicReachesYou
            {...section}
            me={me}
            code={job.code}
            airportPoint={job.airportPoint}
            pin={job.pin}
            setPin={job.setPin}
          />

          <div className="job-form-foot">
            <ErrorLine text={refusal} />
            <button type="submit" {...job.postControl}>
              {job.posting ? 'Posting…' : 'Post to the board'}
            </button>
            <p className="section-note">
              A hold goes on your card when you post, like at a gas pump. Nothing is charged until the work is
              done.
            </p>
          </div>
        </form>
      </FieldAlerts>
    </main>
  );
}
