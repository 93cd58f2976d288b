// The budget and "Who gets the job?": the first qualified mechanic to accept (which needs a budget,
// so that they know the price) or the operator's own choice among the answers.
import { ChoiceRow } from '../../ui/Field';
import type { RefObject } from 'react';
import { totalWithFeeText } from './feeTotal';
import { hasBudget } from './jobForm';
import { JobTextField } from './JobTextField';
import type { FormSectionProps } from './usePostJob';
import { type ServiceFees } from '../../core/api/records/lookups';

export const BUDGET_ASKED_TEXT = 'Enter a budget for the first mechanic to accept it at that price.';
export const BUDGET_HINT =
  'Leave it blank and mechanics send you their price. You pay by card when the work is done: a saved card is charged automatically, or tap Pay on the job.';
export const FIRST_WITH_BUDGET =
  'Fastest. A verified mechanic near you takes it at your budget the moment they tap Accept.';
export const FIRST_WITHOUT_BUDGET =
  'Needs a budget, so they know the price when they accept. Tap to enter one.';

export interface BudgetAndMatchProps extends FormSectionProps {
  fees: ServiceFees | null;
  budgetAsked: boolean;
  budgetRef: RefObject<HTMLInputElement | null>;
  chooseFirst: () => void;
}

export function BudgetAndMatch({
  form,
  errors,
  set,
  fees,
  budgetAsked,
  budgetRef,
  chooseFirst,
}: BudgetAndMatchProps) {
  const withBudget = hasBudget(form);
  const firstShown = withBudget && form.matchMode !== 'CHOOSE';
  const budgetHint =
    budgetAsked && !withBudget
      ? BUDGET_ASKED_TEXT
      : `${totalWithFeeText(form.budget, form.aircraftMakeModel, fees)}${BUDGET_HINT}`;
  return (
    <>
      <JobTextField
        form={form}
        errors={errors}
        set={set}
        name="budget"
        label="Budget (optional, USD)"
        input={{ ref: budgetRef, inputMode: 'decimal', placeholder: '450' }}
        hint={budgetHint}
      />
      <fieldset>
        <legend className="field-label">Who gets the job?</legend>
        <ChoiceRow className="choice">
          <input
            type="radio"
            name="matchMode"
            checked={firstShown}
            aria-describedby={withBudget ? undefined : 'first-needs-budget'}
            onChange={chooseFirst}
          />
          <span className="choice-text">
            <span className="choice-label">The first qualified mechanic to accept</span>
            <span id="first-needs-budget" className="choice-hint">
              {withBudget ? FIRST_WITH_BUDGET : FIRST_WITHOUT_BUDGET}
            </span>
          </span>
        </ChoiceRow>
        <ChoiceRow className="choice">
          <input
            type="radio"
            name="matchMode"
            checked={!firstShown}
            onChange={() => set({ matchMode: 'CHOOSE' })}
          />
          <span className="choice-text">
            <span className="choice-label">Let me choose</span>
            <span className="choice-hint">
              Mechanics answer with when they can be there and their price. You see who, how far and their
              reviews, and pick one. You see what each costs in all, our service fee included.
            </span>
          </span>
        </ChoiceRow>
      </fieldset>
    </>
  );
}
