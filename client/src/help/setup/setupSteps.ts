// The getting-started steps as data: which steps a user has, which are done, what each one says
// and what its button does, worked out afresh from the account and the latest look-ups.
import type { Me } from '../../core/api/records/account';
import type { PushStatus } from '../../core/alerts/types';

export type SetupStepId =
  'certificate' | 'id' | 'payouts' | 'location' | 'on-duty' | 'alerts' | 'two-step' | 'email' | 'card';

export interface SetupAction {
  label: string;
  run: () => unknown;
}

export interface SetupStep {
  id: SetupStepId;
  title: string;
  /** The sentence shown while the step is open. */
  why: string;
  done: boolean;
  /** Shown in place of `why` while the step waits on someone else. */
  waiting?: string;
  /** Shown in place of `why` while the step's look-up failed; the step then stays open. */
  problem?: string;
  action?: SetupAction;
  /** Shown, but not counted. */
  optional?: boolean;
}

/** What the card look-up said: still loading, an answer, or the friendly text of its failure. */
export type CardInfo = null | { enabled: boolean; count: number } | { failed: string };

export interface SetupFacts {
  me: Me;
  cards: CardInfo;
  twoStepOn: boolean | null;
  push: PushStatus;
  locationAllowed: boolean | null;
}

/** What each step's button does; the hook wires them to the service and the device. */
export interface SetupActions {
  startIdCheck: () => unknown;
  startPayoutSetup: () => unknown;
  allowLocation: () => unknown;
  goOnDuty: () => unknown;
  turnOnAlerts: () => unknown;
  openTwoStep: () => unknown;
  resendEmail: () => unknown;
  openCards: () => unknown;
}

const CERT_REJECTED = 'Your certificate could not be confirmed. Contact dispatch: Settings, Help and FAQ.';
const CERT_CHECKING = "Dispatch is checking your certificate. You'll be told the moment it's done.";
const ALERTS_DENIED = "Alerts are off in your phone's Settings. Turn them on there for Quorvel.";

function alertsStep(facts: SetupFacts, actions: SetupActions, mechanic: boolean): SetupStep {
  const denied = facts.push === 'denied';
  return {
    id: 'alerts',
    title: mechanic ? 'Turn on job alerts' : 'Turn on alerts',
    why: mechanic
      ? "A grounded aircraft near you is a call that can't wait. Alerts are how it reaches you. Planned work comes quietly, and you're reminded before its day."
      : "So you know the moment a mechanic takes your job, sets off and finishes, and so you're reminded before work you booked ahead.",
    done: facts.push === 'active',
    waiting: denied ? ALERTS_DENIED : undefined,
    action: denied ? undefined : { label: 'Turn on alerts', run: actions.turnOnAlerts },
  };
}

function twoStepStep(facts: SetupFacts, actions: SetupActions): SetupStep {
  return {
    id: 'two-step',
    title: 'Two-step sign-in',
    why: 'A code from your phone as well as your password, so nobody else can sign in as you.',
    done: facts.twoStepOn === true,
    action: { label: 'Turn it on', run: actions.openTwoStep },
    optional: true,
  };
}

function mechanicSteps(facts: SetupFacts, actions: SetupActions, phoneSteps: boolean): SetupStep[] {
  const m = facts.me.mechanic!;
  const steps: SetupStep[] = [
    {
      id: 'certificate',
      title: 'Certificate checked',
      why: 'Dispatch checks your FAA certificate before you take work.',
      done: m.verificationStatus === 'VERIFIED',
      waiting:
        m.verificationStatus === 'VERIFIED'
          ? undefined
          : m.verificationStatus === 'REJECTED'
            ? CERT_REJECTED
            : CERT_CHECKING,
    },
  ];
  if (m.stripeOn !== false) {
    const pending = m.idVerification === 'PENDING';
    steps.push(
      {
        id: 'id',
        title: 'Check your ID',
        why: 'Operators see that your government ID was checked. You need it to take jobs.',
        done: m.idVerification === 'VERIFIED',
        waiting: pending ? 'Your ID check is in progress. It usually takes a few minutes.' : undefined,
        action: pending ? undefined : { label: 'Check my ID', run: actions.startIdCheck },
      },
      {
        id: 'payouts',
        title: 'Set up payouts',
        why: "So operators' card payments reach your bank: your share goes to your Stripe balance when they pay, then to your bank on your payout days.",
        done: m.payouts === 'ready',
        action: {
          label: m.payouts === 'incomplete' ? 'Finish payout setup' : 'Set up payouts',
          run: actions.startPayoutSetup,
        },
      },
    );
  }
  if (phoneSteps) {
    steps.push({
      id: 'location',
      title: 'Allow location',
      why: 'Used only when you head to a job and to start work at the aircraft. Never in the background.',
      done: facts.locationAllowed === true,
      action: { label: 'Allow location', run: actions.allowLocation },
    });
  }
  steps.push({
    id: 'on-duty',
    title: 'Go on duty',
    why: "You're alerted to jobs near you only while you're on duty. Switch off any time.",
    done: m.isAvailable,
    action: { label: 'Go on duty', run: actions.goOnDuty },
  });
  if (phoneSteps) steps.push(alertsStep(facts, actions, true));
  steps.push(twoStepStep(facts, actions));
  return steps;
}

function otherSteps(facts: SetupFacts, actions: SetupActions, phoneSteps: boolean): SetupStep[] {
  const steps: SetupStep[] = [
    {
      id: 'email',
      title: 'Confirm your email',
      why: 'A job you post goes out to mechanics only once your email is confirmed.',
      done: facts.me.user.emailConfirmed !== false,
      action: { label: 'Send the link again', run: actions.resendEmail },
    },
  ];
  const cards = facts.cards;
  // A failed look-up keeps the step, open, with its reason: it never reads as "all set".
  const failed = cards !== null && 'failed' in cards ? cards.failed : null;
  const answered = cards !== null && 'enabled' in cards ? cards : null;
  if (answered === null || answered.enabled) {
    steps.push({
      id: 'card',
      title: 'Add a card',
      why: 'Posting places a hold on it, so mechanics know the job is real. On work booked ahead the hold is placed again the day before. A saved card also pays the job by itself when the work is signed off.',
      done: answered !== null && answered.count > 0,
      problem: failed ?? undefined,
      action: { label: 'Add a card', run: actions.openCards },
    });
  }
  if (phoneSteps) steps.push(alertsStep(facts, actions, false));
  steps.push(twoStepStep(facts, actions));
  return steps;
}

/** The user's steps in order; the phone-only ones exist only where phone push exists. */
export function buildSetupSteps(facts: SetupFacts, actions: SetupActions): SetupStep[] {
  const phoneSteps = facts.push !== 'unsupported';
  return facts.me.mechanic
    ? mechanicSteps(facts, actions, phoneSteps)
    : otherSteps(facts, actions, phoneSteps);
}

const DONE_TEXTS: Readonly<Record<string, string>> = {
  email: 'Confirmed.',
  card: 'A card is on file.',
  certificate: 'Your certificate is checked.',
  id: 'Your ID is checked.',
  payouts: 'Payouts are set up.',
  location: 'Allowed for when you head to a job.',
  'on-duty': "You're on duty.",
  alerts: 'Alerts are on.',
  'two-step': 'Two-step sign-in is on.',
};

/** The line under a done step. */
export const setupDoneText = (id: string): string => DONE_TEXTS[id] ?? 'Done.';

export interface SetupProgress {
  done: number;
  total: number;
  complete: boolean;
}

/** Progress over the counted (not optional) steps. */
export function setupProgress(steps: readonly SetupStep[]): SetupProgress {
  const counted = steps.filter((step) => !step.optional);
  const done = counted.filter((step) => step.done).length;
  return { done, total: counted.length, complete: counted.length > 0 && done === counted.length };
}

/** The first step that is open, not waiting and counted: the one the page puts forward. */
export const nextStep = (steps: readonly SetupStep[]): SetupStep | undefined =>
  steps.find((step) => !step.done && !step.waiting && !step.optional);

/** The bar's fill in whole percent. */
export const progressPercent = ({ done, total }: SetupProgress): number =>
  total === 0 ? 0 : Math.round((done / total) * 100);
