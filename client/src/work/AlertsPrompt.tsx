// On phones, the one-time dialog that asks to turn push alerts on.
import { useEffect, useRef, useState } from 'react';
import { pushStatus, subscribePushStatus, turnOnPushAlerts, type PushApi } from '../core/alerts/pushAlerts';
import type { PushStatus } from '../core/alerts/types';
import { isPhone } from '../core/device/platform';
import { safeLocalStorage } from '../core/stores/safeStorage';
import { ALERTS_ASKED_KEY } from '../core/stores/storageKeys';
import { AlertBox } from '../ui/AlertBox';
import { Icon } from '../ui/Icon';
import { useAlertFocus } from '../ui/alertFocus';
import './jobBoard.css';

export type PromptAudience = 'mechanic' | 'operator' | 'desk';

export const PROMPT_TEXTS: Record<PromptAudience, string> = {
  mechanic: 'Hear about AOG jobs near you the moment they are posted, even with the app closed.',
  operator: 'Know the moment a mechanic takes your job, is on the way, writes to you, or finishes.',
  desk: 'Hear about the jobs you post, and when the desk needs you.',
};

export interface AlertsPromptProps {
  api: PushApi;
  onOpenJob: (id: string) => void;
  who: PromptAudience;
}

function alreadyAsked(): boolean {
  try {
    return safeLocalStorage()?.getItem(ALERTS_ASKED_KEY) === '1';
  } catch {
    return false;
  }
}

function rememberAsked(): void {
  try {
    safeLocalStorage()?.setItem(ALERTS_ASKED_KEY, '1');
  } catch {
    // The answer holds while the prompt is mounted.
  }
}

export function AlertsPrompt({ api, onOpenJob, who }: AlertsPromptProps) {
  const [asked, setAsked] = useState(alreadyAsked);
  const [push, setPush] = useState<PushStatus>(pushStatus);
  useEffect(() => subscribePushStatus(setPush), []);
  const box = useRef<HTMLDivElement>(null);
  const showing = isPhone() && !asked && push === 'off';

  const answer = (turnOn: boolean) => {
    rememberAsked();
    setAsked(true);
    if (turnOn) void turnOnPushAlerts(api, onOpenJob);
  };
  // It takes the focus when it asks; Escape answers "Not now".
  useAlertFocus(showing ? who : null, box, () => answer(false));

  if (!showing) return null;

  return (
    <AlertBox boxRef={box} role="dialog" className="ask-alerts" labelledBy="ask-alerts-title">
      <div className="ask-alerts-card">
        <p id="ask-alerts-title" className="ask-alerts-title">
          <Icon name="bell" size={20} /> Turn on alerts
        </p>
        <p className="ask-alerts-text">{PROMPT_TEXTS[who]}</p>
        <div className="ask-alerts-actions">
          <button type="button" className="secondary" onClick={() => answer(false)}>
            Not now
          </button>
          <button type="button" onClick={() => answer(true)}>
            Turn on
          </button>
        </div>
      </div>
    </AlertBox>
  );
}
