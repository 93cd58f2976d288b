// The steps the configuration page can run: the lines' own steps by line key, and the page's.

export interface ConfigStep {
  /** What is sent: POST /admin/config/{step}. */
  step: string;
  button: string;
  running: string;
}

export const CONFIG_STEPS: Readonly<Record<string, ConfigStep>> = {
  airports: { step: 'airports', button: 'Import every airport', running: 'Importing… (a minute or two)' },
  faa: { step: 'faa', button: 'Check the FAA now', running: 'Checking… (a new file takes a minute or two)' },
  alerting: { step: 'alert', button: 'Send a test alert', running: 'Sending…' },
};

export const PAGE_STEPS = {
  push: { step: 'push', button: 'Send a test notification', running: 'Sending…' },
  pushReview: {
    step: 'push-review',
    button: 'Send a test alert to the review accounts',
    running: 'Sending…',
  },
  drain: { step: 'drain', button: 'Send queued email now', running: 'Sending…' },
} as const satisfies Record<string, ConfigStep>;

/** The line's step button, if it has one: the alerting line only once it is configured. */
export function lineStep(key: string, state: string): ConfigStep | null {
  if (!Object.hasOwn(CONFIG_STEPS, key)) return null;
  if (key === 'alerting' && state === 'not_configured') return null;
  return CONFIG_STEPS[key] ?? null;
}

export const REVIVED = 'Back in the queue. It sends on the next drain.';
export const NOT_REVIVED = 'It was already back in the queue, or sent.';
