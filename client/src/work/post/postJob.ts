// Sending the form: the post, the remembered contact, and the card-hold page when the service
// asks for one. Once the service has the job it is posted, whatever happens to the card-hold page.
import { serviceAddress } from '../../account/safeAddresses';
import { ApiError } from '../../core/api/apiError';
import type { GeoPoint } from '../../core/api/records/board';
import {
  FIX_FIELDS_TEXT,
  NOT_POSTED_TEXT,
  OFFLINE_POST_TEXT,
  postBody,
  type FieldErrors,
  type JobForm,
} from './jobForm';
import type { PostedJob } from '../../core/api/records/job';
import { savePostContact } from './postContact';

export interface PostApi {
  postJob(form: Record<string, unknown>): Promise<PostedJob>;
}

/** A card hold the service asked for whose page did not open; `url` only when it may be opened. */
export interface UnplacedCardHold {
  jobId: string;
  url: string | null;
}

export type PostOutcome =
  | { posted: true; id: string; unplacedCardHold: UnplacedCardHold | null }
  | { posted: false; fieldErrors: FieldErrors; formError: string };

/** Only an address the service may hand out (`serviceAddress`) goes to the system's browser. */
export function isOpenableCardHoldUrl(url: string): boolean {
  return serviceAddress(url) !== null;
}

function detailsOf(error: ApiError): FieldErrors {
  const details = error.details;
  if (typeof details !== 'object' || details === null || Array.isArray(details)) return {};
  return Object.fromEntries(
    Object.entries(details).filter((entry): entry is [string, string] => typeof entry[1] === 'string'),
  );
}

export function refusalOf(error: unknown): { fieldErrors: FieldErrors; formError: string } {
  if (!(error instanceof ApiError)) return { fieldErrors: {}, formError: NOT_POSTED_TEXT };
  if (error.code === 'offline') return { fieldErrors: {}, formError: OFFLINE_POST_TEXT };
  const fieldErrors = detailsOf(error);
  return { fieldErrors, formError: Object.keys(fieldErrors).length ? FIX_FIELDS_TEXT : error.message };
}

export async function sendJobPost(
  api: PostApi,
  form: JobForm,
  pin: GeoPoint | null,
  openAddress: (url: string) => Promise<void>,
): Promise<PostOutcome> {
  let answer: PostedJob;
  try {
    answer = await api.postJob(postBody(form, pin));
  } catch (error) {
    return { posted: false, ...refusalOf(error) };
  }
  savePostContact(form.contactPhone, form.operatorName);
  const url = answer.cardHoldUrl || null;
  let unplacedCardHold: UnplacedCardHold | null = null;
  if (url !== null) {
    if (!isOpenableCardHoldUrl(url)) unplacedCardHold = { jobId: answer.id, url: null };
    else {
      try {
        await openAddress(url);
      } catch {
        unplacedCardHold = { jobId: answer.id, url };
      }
    }
  }
  return { posted: true, id: answer.id, unplacedCardHold };
}
