// The job form's state: what the operator has typed, the errors under the fields, the budget the
// "first to accept" choice asks for, the pin, the look-ups, and the post itself.
import { useRef, useState, type FormEvent, type RefObject } from 'react';
import { useDraft } from '../../ui/useDraft';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { useErrorFocus, withoutErrors } from '../../ui/useErrorFocus';
import { useAction } from '../../ui/useAction';
import type { ActionControlProps } from '../../ui/actionControl';
import {
  FIX_FIELDS_TEXT,
  hasBudget,
  LAST_BEFORE_FIRST_TEXT,
  localIsoDate,
  PASSED_DAY_TEXT,
  startJobForm,
  submitProblem,
  type JobForm,
} from './jobForm';
import type { FieldErrors } from '../../core/api/apiError';
import { loadPostContact } from './postContact';
import { sendJobPost, type PostApi, type UnplacedCardHold } from './postJob';
import { usePostLookups, type LookupApi, type PostLookups } from './usePostLookups';
import { type Me } from '../../core/api/records/account';
import { type GeoPoint } from '../../core/api/records/board';

/** The calls the form makes. */
export interface PostFormApi extends LookupApi, PostApi {}

export interface PostJobOptions {
  api: PostFormApi;
  me: Me | null;
  /** The new job's id, and the card hold still to place when its page did not open. */
  onPosted: (id: string, unplacedCardHold: UnplacedCardHold | null) => void;
  openAddress: (url: string) => Promise<void>;
}

/** Changes members of the form; each changed member's error goes with the change. */
export type SetForm = (changes: Partial<JobForm>) => void;

/** What a section of the form is given: the form, its errors, and the way to change it. */
export interface FormSectionProps {
  form: JobForm;
  errors: FieldErrors;
  set: SetForm;
}

export interface PostJob extends PostLookups {
  form: JobForm;
  set: SetForm;
  clearError: (...fields: string[]) => void;
  errors: FieldErrors;
  formError: string | null;
  /** How many presses were refused: the refusal is said once for each. */
  refusals: number;
  posting: boolean;
  /** The submit's props while the post runs (`actionControl`): it keeps the focus. */
  postControl: ActionControlProps;
  today: string;
  pin: GeoPoint | null;
  setPin: (pin: GeoPoint | null) => void;
  /** The operator asked for "first to accept" without a budget: the budget field says so. */
  budgetAsked: boolean;
  /** The form opened with what was typed before the session ended. */
  restored: boolean;
  chooseFirst: () => void;
  formRef: RefObject<HTMLFormElement | null>;
  budgetRef: RefObject<HTMLInputElement | null>;
  fromRef: RefObject<HTMLInputElement | null>;
  toRef: RefObject<HTMLInputElement | null>;
  submit: (event: FormEvent) => Promise<void>;
}

export function usePostJob({ api, me, onPosted, openAddress }: PostJobOptions): PostJob {
  // What the operator typed survives a session that ends under the form (ui/useDraft).
  const draft = useDraft<JobForm>(DRAFT_FORMS.postJob, () => startJobForm(me, loadPostContact()));
  const { value: form, set: setForm } = draft;
  const [today] = useState(localIsoDate);
  const [errors, setErrors] = useState<FieldErrors>({});
  const [formError, setFormError] = useState<string | null>(null);
  const [pin, setPin] = useState<GeoPoint | null>(null);
  const [budgetAsked, setBudgetAsked] = useState(false);
  const budgetRef = useRef<HTMLInputElement>(null);
  const fromRef = useRef<HTMLInputElement>(null);
  const toRef = useRef<HTMLInputElement>(null);
  const { root: formRef, refused, refusals } = useErrorFocus<HTMLFormElement>();
  const lookups = usePostLookups(api, form, setForm);

  const clearError = (...fields: string[]) => setErrors((e) => withoutErrors(e, ...fields));
  const set: SetForm = (changes) => {
    setForm((f) => ({ ...f, ...changes }));
    clearError(...Object.keys(changes));
  };

  function chooseFirst() {
    set({ matchMode: 'FIRST' });
    if (hasBudget(form)) return;
    setBudgetAsked(true);
    budgetRef.current?.focus({ preventScroll: true });
    budgetRef.current?.scrollIntoView({ behavior: 'smooth', block: 'center' });
  }

  function stop(field: string, message: string, input?: HTMLElement | null) {
    setErrors({ [field]: message });
    setFormError(FIX_FIELDS_TEXT);
    input?.scrollIntoView({ block: 'center' });
    refused();
  }

  // The post: one at a time, its refusal drawn under the fields it names.
  const action = useAction();
  async function submit(event: FormEvent) {
    event.preventDefault();
    if (action.busy) return;
    // The date inputs' own check of their minimum day comes first.
    if (fromRef.current && !fromRef.current.checkValidity())
      return stop('wantedFrom', PASSED_DAY_TEXT, fromRef.current);
    if (toRef.current && !toRef.current.checkValidity())
      return stop('wantedTo', LAST_BEFORE_FIRST_TEXT, toRef.current);
    const problem = submitProblem(form, today);
    if (problem) return stop(problem.field, problem.message);

    setErrors({});
    setFormError(null);
    await action.run(
      async () => {
        const outcome = await sendJobPost(api, form, pin, openAddress);
        // A posted job is the user's even when they left the form meanwhile.
        if (outcome.posted) {
          draft.clear();
          onPosted(outcome.id, outcome.unplacedCardHold);
        }
        return outcome;
      },
      {
        onSuccess: (outcome) => {
          if (outcome.posted) return;
          setErrors(outcome.fieldErrors);
          setFormError(outcome.formError);
          refused();
        },
      },
    );
  }

  return {
    ...lookups,
    restored: draft.restored,
    form,
    set,
    clearError,
    errors,
    formError,
    refusals,
    posting: action.busy,
    postControl: action.control(),
    today,
    pin,
    setPin,
    budgetAsked,
    chooseFirst,
    formRef,
    budgetRef,
    fromRef,
    toRef,
    submit,
  };
}
