// Sending the form: the post, the remembered contact, and the card-hold page when the service
// asks for one. Once the service has the job it is posted, whatever happens to the card-hold page.
import { serviceAddress } from '../../core/device/safeAddresses';
import { ApiError, fieldErrors as fieldErrorsOfRefusal } from '../../core/api/apiError';
import type { UnplacedCardHold } from '../../core/navigation/frame';
import type { GeoPoint } from '../../core/api/records/board';
import {
  FIX_FIELDS_TEXT,
  NOT_POSTED_TEXT,
  OFFLINE_POST_TEXT,
  postBody,
  type FieldErrors,
  type JobForm,
} from './jobForm';
import type { JobPostRequest, PostedJob } from '../../core/api/records/job';
import { savePostContact } from './postContact';

export interface PostApi {
  postJob(form: JobPostRequest): Promise<PostedJob>;
}

export type { UnplacedCardHold };

export type PostOutcome =
  | { posted: true; id: string; unplacedCardHold: UnplacedCardHold | null }
  | { posted: false; fieldErrors: FieldErrors; formError: string };

/** Only an address the service may hand out (`serviceAddress`) goes to the system's browser. */
export function isOpenableCardHoldUrl(url: string): boolean {
  return serviceAddress(url) !== null;
}

export function refusalOf(error: unknown): { fieldErrors: FieldErrors; formError: string } {
  if (!(error instanceof ApiError)) return { fieldErrors: {}, formError: NOT_POSTED_TEXT };
  if (error.code === 'offline') return { fieldErrors: {}, formError: OFFLINE_POST_TEXT };
  const fieldErrors = fieldErrorsOfRefusal(error) as FieldErrors;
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
