// The checklist's one hook: the steps worked out from the account and a few look-ups, which it
// repeats whenever the window gets the focus back, so that a step finished on another page, on
// the payment provider's pages or in the phone's settings shows as done on return.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { turnOnPushAlerts } from '../../core/alerts/pushAlerts';
import { errorText } from '../../core/api/apiError';
import type { Me } from '../../core/api/records/account';
import type { ProviderPage } from '../../core/api/records/money';
import { openExternal } from '../../core/device/openExternal';
import { isLocationAllowed, oneGoodFix, openAppSettings } from '../../core/location/devicePosition';
import { httpsAddress } from '../../core/device/safeAddresses';
import type { SettingsPage } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { usePushStatus } from '../../ui/usePushStatus';
import { buildSetupSteps, type CardInfo, type SetupStep } from './setupSteps';

export interface SetupHookProps {
  api: ApiClient;
  me: Me | null;
  onMeChanged: (me: Me) => void;
  onOpenPage: (page: SettingsPage) => void;
  onOpenJob: (jobId: string) => void;
}

export interface SetupState {
  steps: SetupStep[];
  ready: boolean;
  notice: string | null;
  /** The label of the action that is running, if one is. */
  running: string | null;
  /** Whether the look-ups that can open a step (the cards) have answered once. */
  settled: boolean;
}

export function useSetupSteps({ api, me, onMeChanged, onOpenPage, onOpenJob }: SetupHookProps): SetupState {
  const [cards, setCards] = useState<CardInfo>(null);
  const [twoStepOn, setTwoStepOn] = useState<boolean | null>(null);
  const push = usePushStatus();
  const [locationAllowed, setLocationAllowed] = useState<boolean | null>(null);
  const action = useAction();
  // A failed action's line, or what the service said of one that went through.
  const notice = action.error ?? action.done;
  const running = action.running || null;
  const mechanic = me?.mechanic != null;
  const signedIn = me !== null;
  // The reloads hand the account to the latest callback without starting over when it changes.
  const meChanged = useRef(onMeChanged);
  useEffect(() => {
    meChanged.current = onMeChanged;
  });

  const reload = useCallback(() => {
    api.me().then(
      (fresh) => meChanged.current(fresh),
      () => undefined,
    );
    if (!mechanic) {
      api.cards().then(
        (answer) => setCards({ enabled: answer.enabled !== false, count: answer.cards.length }),
        (error: unknown) => setCards({ failed: errorText(error) }),
      );
    }
    api.twoStep().then(
      (answer) => setTwoStepOn(answer.enabled),
      () => setTwoStepOn(null),
    );
    if (mechanic) void isLocationAllowed().then(setLocationAllowed);
  }, [api, mechanic]);

  useEffect(() => {
    if (!signedIn) return;
    reload();
    window.addEventListener('focus', reload);
    return () => window.removeEventListener('focus', reload);
  }, [reload, signedIn]);

  /** Runs an action that calls the service: its failure, or a text it gives, becomes the notice. */
  const guarded = (label: string, work: () => Promise<string | void>) => async () => {
    await action.run(work, { name: label, onSuccess: (text) => text });
  };

  /** Opens the provider's page the service handed back; only an https address is opened. */
  const openReturnedUrl = async (answer: Promise<ProviderPage>) => {
    const address = httpsAddress((await answer).url);
    if (!address) throw new Error('The service gave no https address to open.');
    await openExternal(address);
  };

  const settled = me?.mechanic != null || cards !== null;
  if (!me) return { steps: [], ready: false, notice, running, settled };
  const steps = buildSetupSteps(
    { me, cards, twoStepOn, push, locationAllowed },
    {
      startIdCheck: guarded('Check my ID', () => openReturnedUrl(api.startIdCheck())),
      startPayoutSetup: guarded(
        me.mechanic?.payouts === 'incomplete' ? 'Finish payout setup' : 'Set up payouts',
        () => openReturnedUrl(api.startPayoutSetup()),
      ),
      allowLocation: guarded('Allow location', async () => {
        const fix = await oneGoodFix();
        if (!fix.ok) openAppSettings();
        setLocationAllowed(await isLocationAllowed());
      }),
      goOnDuty: guarded('Go on duty', async () => {
        await api.setAvailability(true);
        onMeChanged(await api.me());
      }),
      resendEmail: guarded('Send the link again', async () => {
        const answer = await api.resendEmailConfirmation();
        if (typeof answer?.message === 'string') return answer.message;
      }),
      turnOnAlerts: () => void turnOnPushAlerts(api, onOpenJob),
      openTwoStep: () => onOpenPage('security'),
      openCards: () => onOpenPage('cards'),
    },
  );
  return { steps, ready: true, notice, running, settled };
}
