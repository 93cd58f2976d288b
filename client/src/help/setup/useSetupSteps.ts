// The checklist's one hook: the steps worked out from the account and a few look-ups, which it
// repeats whenever the window gets the focus back, so that a step finished on another page, on
// the payment provider's pages or in the phone's settings shows as done on return.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { Me } from '../../core/api/records/account';
import type { ProviderPage } from '../../core/api/records/money';
import { pushStatus, subscribePushStatus, turnOnPushAlerts } from '../../core/alerts/pushAlerts';
import type { PushStatus } from '../../core/alerts/types';
import { openExternal } from '../../core/device/openExternal';
import { isLocationAllowed, oneGoodFix, openAppSettings } from '../../core/location/devicePosition';
import { httpsAddress } from '../../account/safeAddresses';
import type { SettingsPage } from '../../account/settingsTexts';
import { buildSetupSteps, setupErrorText, type CardInfo, type SetupStep } from './setupSteps';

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
  const [push, setPush] = useState<PushStatus>(() => pushStatus());
  const [locationAllowed, setLocationAllowed] = useState<boolean | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const [running, setRunning] = useState<string | null>(null);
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
        (answer) => setCards({ enabled: answer.enabled, count: answer.cards.length }),
        (error: unknown) => setCards({ failed: setupErrorText(error) }),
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

  useEffect(() => subscribePushStatus(setPush), []);

  /** Runs an action that calls the service: its failure becomes the notice. */
  const guarded = (label: string, work: () => Promise<unknown>) => async () => {
    setNotice(null);
    setRunning(label);
    try {
      await work();
    } catch (error) {
      setNotice(setupErrorText(error));
    } finally {
      setRunning(null);
    }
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
        setNotice((await api.resendEmailConfirmation()).message);
      }),
      turnOnAlerts: () => void turnOnPushAlerts(api, onOpenJob),
      openTwoStep: () => onOpenPage('security'),
      openCards: () => onOpenPage('cards'),
    },
  );
  return { steps, ready: true, notice, running, settled };
}
