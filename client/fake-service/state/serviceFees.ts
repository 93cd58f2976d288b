// The service's fee on each aircraft class: what the job form shows and what a job's money is
// reckoned with.

/** The service's fee on each aircraft class, in percent. */
export const SERVICE_FEES = {
  HELICOPTER: 12,
  JET: 8,
  TURBOPROP: 9,
  PISTON_TWIN: 10,
  PISTON_SINGLE: 10,
  OTHER: 10,
} as const;
