// What the service has recorded about the aircraft behind the seeded jobs: the cost of the work,
// the time in service the mechanic wrote down, and the recurring airworthiness directives complied
// with on a job, with when each comes due next. Dates are kept as days from the service's clock.
export interface DirectiveSeed {
  id: string;
  adNumber: string;
  description: string;
  method: string;
  /** Days before now it was complied with; null when that was on an earlier job. */
  compliedDaysAgo: number | null;
  /** Days from now it is next due (negative: already passed); null when due by hours only. */
  nextDueInDays: number | null;
  nextDueAtHours: number | null;
  jobId: string;
}

export interface JobCostSeed {
  costCents: number;
  timeInService: number | null;
}

/** By job id: what the work cost and the time in service recorded on it. */
export const JOB_COSTS: Readonly<Record<string, JobCostSeed>> = {
  'job-matched': { costCents: 84_000, timeInService: 3_412 },
};

/** By tail: the recurring directives recorded on its jobs. */
export const DIRECTIVES: Readonly<Record<string, readonly DirectiveSeed[]>> = {
  N3141M: [
    {
      id: 'ad-n3141m-1',
      adNumber: '2011-10-09',
      description: 'Fuel selector valve: inspect for leaks and detent wear.',
      method: 'Inspection per the manufacturer service bulletin',
      compliedDaysAgo: null,
      nextDueInDays: -5,
      nextDueAtHours: null,
      jobId: 'job-matched',
    },
    {
      id: 'ad-n3141m-2',
      adNumber: '2020-18-09',
      description: 'Seat rails and stops: inspect for cracks and worn holes.',
      method: '',
      compliedDaysAgo: 200,
      nextDueInDays: null,
      nextDueAtHours: 3_500,
      jobId: 'job-matched',
    },
  ],
  N512QV: [
    {
      id: 'ad-n512qv-1',
      adNumber: '2023-05-12',
      description: 'Oil filter adapter: check torque and safety wire.',
      method: 'Visual inspection and torque check',
      compliedDaysAgo: 60,
      nextDueInDays: 40,
      nextDueAtHours: 1_320,
      jobId: 'job-aog-kapa',
    },
  ],
};
