// Every form whose typed state is kept as a draft (ui/useDraft), and the key it is kept under:
// one list, so that no two forms share a key and a key is never a loose string. A key is part of
// what is stored on the device: a form's key changes only with a reason to drop its old drafts.
declare const draftFormBrand: unique symbol;

/** The key of one form's draft (with the job's id for a job's form). */
export type DraftForm = string & { readonly [draftFormBrand]: true };

const form = (key: string) => key as DraftForm;

export const DRAFT_FORMS = {
  postJob: form('post'),
  helpQuestion: form('help.question'),
  chat: (jobId: string) => form(`chat.${jobId}`),
  mechanicAnswer: (jobId: string) => form(`answer.${jobId}`),
  closeOut: (jobId: string) => form(`closeout.${jobId}`),
  closeOutDirectives: (jobId: string) => form(`closeout.${jobId}.directives`),
} as const;
