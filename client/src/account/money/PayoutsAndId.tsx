// The mechanic's payout setup and ID check, both done on the payment provider's own pages.
import { actionControl } from '../../ui/actionControl';
import { useEffect } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import type { Me } from '../../core/api/records/account';
import { DoneBadge } from './DoneBadge';
import { onWindowFocus, openProviderPage } from './providerPage';
import { ErrorLine } from '../../ui/ErrorLine';

export interface PayoutsAndIdProps {
  api: ApiClient;
  me: Me;
  onMeChanged: (me: Me) => void;
  todoOnly?: boolean;
}

const ID_NOTES: Readonly<Record<string, string>> = {
  PENDING: 'Your ID check is in progress. You can take jobs once it clears.',
  FAILED: 'Your ID check did not go through. Try again. You need it to take jobs.',
};
const UNVERIFIED_NOTE =
  'Check your government ID. You need it to take jobs, and operators see that it was checked.';

type Opening = 'payouts' | 'id' | null;

export function PayoutsAndId({ api, me, onMeChanged, todoOnly = false }: PayoutsAndIdProps) {
  const action = useAction<Exclude<Opening, null>>(SETTINGS_WORDS);
  const opening = action.running;
  const error = action.error;

  useEffect(
    () =>
      onWindowFocus(() => {
        api.me().then(onMeChanged, () => undefined);
      }),
    [api, onMeChanged],
  );

  const mechanic = me.mechanic;
  const payouts = mechanic?.payouts ?? 'not_started';
  const id = mechanic?.idVerification ?? 'UNVERIFIED';
  const stripeOn = mechanic?.stripeOn !== false;
  const payoutsReady = payouts === 'ready';
  const idVerified = id === 'VERIFIED';
  if (todoOnly && payoutsReady && idVerified) return null;

  const open = (which: Exclude<Opening, null>) =>
    action.run(
      async () => {
        const page = which === 'payouts' ? await api.startPayoutSetup() : await api.startIdCheck();
        await openProviderPage(page.url);
      },
      { name: which },
    );

  const heading = todoOnly ? 'Before you can be paid' : 'Getting paid';
  const payoutNote = !stripeOn
    ? 'Payout setup opens once card payments are switched on. Dispatch will tell you when.'
    : payouts === 'incomplete'
      ? 'Payout setup is not finished. Finish it so card payments for your jobs reach you.'
      : "Set up payouts so operators' card payments reach your bank account.";
  const idCanStart =
    stripeOn && (id === 'UNVERIFIED' || id === 'FAILED' || mechanic?.idVerification === undefined);

  return (
    <section className="section payouts-id" aria-labelledby="payouts-heading">
      <h2 id="payouts-heading">{heading}</h2>
      {payoutsReady ? (
        !todoOnly && (
          <DoneBadge label="Payouts set up" detail="Card payments for your jobs go to your bank account." />
        )
      ) : (
        <div className="money-step">
          <p className="section-note">{payoutNote}</p>
          {stripeOn && (
            <button
              type="button"
              {...actionControl(opening !== null, opening === 'payouts')}
              onClick={() => void open('payouts')}
            >
              {opening === 'payouts'
                ? 'Opening…'
                : payouts === 'incomplete'
                  ? 'Finish payout setup'
                  : 'Set up payouts'}
            </button>
          )}
        </div>
      )}
      {idVerified ? (
        !todoOnly && (
          <DoneBadge
            label="ID verified"
            detail="Your government ID was checked. Operators see that on your profile."
          />
        )
      ) : (
        <div className="money-step">
          <p className="section-note">{ID_NOTES[id] ?? UNVERIFIED_NOTE}</p>
          {idCanStart && (
            <button
              type="button"
              className="secondary"
              {...actionControl(opening !== null, opening === 'id')}
              onClick={() => void open('id')}
            >
              {opening === 'id' ? 'Opening…' : 'Check my ID'}
            </button>
          )}
        </div>
      )}
      <ErrorLine text={error} />
    </section>
  );
}
