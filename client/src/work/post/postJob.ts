// Sending the form: the post, the remembered contact, and the card-hold page when the service
// asks for one. Once the service has the job it is posted, whatever happens to the card-hold page.
import { serviceAddress } from '../../core/device/safeAddresses';
import { refusal, type FieldErrors } from '../../core/api/apiError';
import type { UnplacedCardHold } from '../../core/navigation/frame';
import type { GeoPoint } from '../../core/api/records/board';
import { FIX_FIELDS_TEXT, NOT_POSTED_TEXT, OFFLINE_POST_TEXT, postBody, type JobForm } from './jobForm';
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
  const { fields, line } = refusal(error, {
    offline: OFFLINE_POST_TEXT,
    fallback: NOT_POSTED_TEXT,
    withFields: FIX_FIELDS_TEXT,
  });
  return { fieldErrors: fields, formError: line ?? FIX_FIELDS_TEXT };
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
