// The status tracker's texts for every kind of viewer, and the assigned mechanic's next step.
import { firstName } from '../format/text';
import { STATUS_PROGRESS } from './labels';
import type { JobStatus, ViewerRole } from '../../core/api/records/job';

export type TrackerViewer = 'candidate' | 'mechanic' | 'operator' | 'dispatch';

export interface TrackerInput {
  status: JobStatus;
  viewer: TrackerViewer;
  airport?: string | null;
  mechanicName?: string | null;
  etaText?: string | null;
  /** The job's match mode is CHOOSE. */
  choosing?: boolean | null;
  held?: boolean | null;
  /** Number of responses. */
  answers?: number | null;
  told?: boolean | null;
  tail?: string | null;
}

export interface TrackerText {
  at: number;
  done: boolean;
  cancelled: boolean;
  headline: string;
  detail: string;
}

/** The first word of the name, or "Your mechanic" when there is none. */
export function mechanicFirstName(name?: string | null): string {
  return firstName(name ?? '') || 'Your mechanic';
}

/** How the signed-in user stands to a job, as the tracker reads it. */
export function trackerViewer(
  viewerRole: ViewerRole | null | undefined,
  userIsMechanic: boolean,
): TrackerViewer {
  if (viewerRole === 'MECHANIC') return 'mechanic';
  if (viewerRole === 'ADMIN') return 'dispatch';
  if (viewerRole) return 'operator';
  return userIsMechanic ? 'candidate' : 'operator';
}

type Texts = Pick<TrackerText, 'headline' | 'detail'>;

function candidateTexts(input: TrackerInput): Texts {
  if (input.status !== 'SUBMITTED') return { headline: 'Taken', detail: 'Another mechanic has this job.' };
  return {
    headline: 'Open job',
    detail: input.choosing
      ? 'The operator is comparing answers. Send when you can be there and your price.'
      : 'The operator set the price, so there is no quote to send: the first qualified mechanic to accept takes it, at their budget.',
  };
}

function mechanicTexts(input: TrackerInput, place: string): Texts {
  switch (input.status) {
    case 'MATCHED':
      return {
        headline: `Head to${place}`,
        detail: "Tap when you set off. The operator sees you're on the way.",
      };
    case 'EN_ROUTE':
      return { headline: `On your way to${place}`, detail: 'Tap when you reach the aircraft.' };
    case 'IN_PROGRESS':
      return {
        headline: input.tail ? `Working on ${input.tail}` : 'Working',
        detail: "File the completion summary once the aircraft's logs are signed. That finishes the job.",
      };
    case 'COMPLETE':
      return { headline: 'Done', detail: 'Summary filed. Nice work.' };
    default:
      return { headline: 'Waiting', detail: '' };
  }
}

function submittedTexts(input: TrackerInput, operator: boolean): Texts {
  const finding = operator ? 'Finding your mechanic' : 'Finding a mechanic';
  if (input.held) {
    return operator
      ? {
          headline: 'Confirm your email to send this',
          detail: 'No mechanic has been told yet. Open the link we emailed you and it goes out at once.',
        }
      : {
          headline: "Waiting for the poster's email",
          detail: "On nobody's board until the poster confirms their email.",
        };
  }
  const answers = input.answers ?? 0;
  if (operator && input.choosing && answers > 0) {
    return {
      headline: answers === 1 ? '1 mechanic answered' : `${answers} mechanics answered`,
      detail:
        'Choose one below: when they can be there, their price and their reviews. More may still answer.',
    };
  }
  if (input.told === false) {
    const unreached =
      'No mechanic in range has been reached yet. Your job stays open and dispatch can see it.';
    return {
      headline: finding,
      detail: !operator
        ? 'No mechanic has been reached. Find one by phone, then match them here.'
        : input.choosing
          ? `${unreached} Answers will show below.`
          : `${unreached} You'll hear the moment one takes it.`,
    };
  }
  const lead =
    input.told === true
      ? 'Nearby certificated mechanics have been told.'
      : 'Your job is open to certificated mechanics in range.';
  if (input.choosing) {
    return {
      headline: finding,
      detail: operator
        ? `${lead} They answer with when they can be there and their price; choose one below.`
        : 'Mechanics answer with their price. It moves to Matched when one is chosen.',
    };
  }
  return {
    headline: finding,
    detail: operator
      ? `${lead} You'll hear the moment one takes it.`
      : 'It moves to Matched when one accepts, or when you match one here.',
  };
}

function partyTexts(input: TrackerInput, place: string): Texts {
  const operator = input.viewer === 'operator';
  const name = mechanicFirstName(input.mechanicName);
  const eta = input.etaText ? `Arriving around ${input.etaText}.` : '';
  switch (input.status) {
    case 'SUBMITTED':
      return submittedTexts(input, operator);
    case 'MATCHED':
      return {
        headline: `${name} is getting ready`,
        detail: eta || (operator ? "You'll see them set off." : 'It moves on when they set off.'),
      };
    case 'EN_ROUTE':
      return { headline: `${name} is on the way`, detail: eta || `Heading to${place}.` };
    case 'IN_PROGRESS':
      return {
        headline: `${name} is working on ${input.tail || 'the aircraft'}`,
        detail: operator
          ? "You'll be told when the work is signed off."
          : 'It completes itself when they file the completion summary.',
      };
    case 'COMPLETE':
      return {
        headline: 'Work complete',
        detail: "The completion summary is filed. The aircraft's own logs are the maintenance record.",
      };
    default:
      return { headline: '', detail: '' };
  }
}

/** Where the job stands on the tracker, and the headline and detail the viewer reads. */
export function trackerText(input: TrackerInput): TrackerText {
  const base = {
    at: STATUS_PROGRESS[input.status] ?? -1,
    done: input.status === 'COMPLETE',
    cancelled: input.status === 'CANCELLED',
  };
  if (base.cancelled) return { ...base, at: -1, headline: 'Cancelled', detail: 'This job was cancelled.' };
  const place = input.airport ? ` ${input.airport}` : ' the aircraft';
  const texts =
    input.viewer === 'candidate'
      ? candidateTexts(input)
      : input.viewer === 'mechanic'
        ? mechanicTexts(input, place)
        : partyTexts(input, place);
  return { ...base, ...texts };
}

/** Not a status: tells the job page to open the close-out form. */
export const CLOSE_OUT = 'CLOSE_OUT';

export interface MechanicNextStep {
  label: string;
  next: 'EN_ROUTE' | 'IN_PROGRESS' | typeof CLOSE_OUT;
}

/** The assigned mechanic's next button, or null when there is none. */
export function mechanicNextStep(
  status: JobStatus,
  closedOut: boolean | null | undefined,
): MechanicNextStep | null {
  if (status === 'MATCHED') return { label: "I'm on my way", next: 'EN_ROUTE' };
  if (status === 'EN_ROUTE') return { label: "I'm at the aircraft", next: 'IN_PROGRESS' };
  if (status === 'IN_PROGRESS' && !closedOut)
    return { label: 'File the completion summary', next: CLOSE_OUT };
  return null;
}
