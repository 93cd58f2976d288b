// The service's lines as panels: the label with its state chip and the detail, urgent while the
// line is down or degraded. The configuration page adds each line's set-up under it.
import type { ReactNode } from 'react';
import type { SystemLine, SystemLineState } from '../../core/api/records/desk';

export interface LineState {
  word: string;
  chip: 'chip alert' | 'chip' | 'chip ok';
}

export const CONFIG_STATES: Readonly<Record<SystemLineState, LineState>> = {
  down: { word: 'Down', chip: 'chip alert' },
  degraded: { word: 'Degraded', chip: 'chip alert' },
  not_configured: { word: 'Not configured', chip: 'chip' },
  ok: { word: 'Working', chip: 'chip ok' },
};

export const SYSTEM_STATES = CONFIG_STATES;

const isUrgent = (state: SystemLineState) => state === 'down' || state === 'degraded';

export function SystemLinePanel({ line, children }: { line: SystemLine; children?: ReactNode }) {
  const state = Object.hasOwn(CONFIG_STATES, line.state) ? CONFIG_STATES[line.state] : null;
  return (
    <li className={isUrgent(line.state) ? 'desk-panel urgent' : 'desk-panel'}>
      <div className="desk-panel-top">
        <b>{line.label}</b>
        <span className={state?.chip ?? 'chip'}>{state?.word ?? line.state}</span>
      </div>
      <p className="meta">{line.detail}</p>
      {children}
    </li>
  );
}
