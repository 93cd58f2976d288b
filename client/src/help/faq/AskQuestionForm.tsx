// The help page's question form: a question of 10 to 1,000 characters, sent to the service's
// staff, who answer by email.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { SETTINGS_OFFLINE_TEXT } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { useDraft } from '../../ui/useDraft';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { LengthNote, lengthState } from '../../ui/LengthNote';
import { QUESTION_MAX_LENGTH, QUESTION_MIN_LENGTH } from './faqContent';
import { FieldLabel } from '../../ui/Field';
import { ErrorLine } from '../../ui/ErrorLine';
import { readyControl } from '../../ui/actionControl';
import { MissingNote } from '../../ui/MissingNote';
import { RestoredNote } from '../../ui/RestoredNote';
import { OutcomeLine } from '../../ui/OutcomeLine';

const QUESTION_SENT_TEXT = "Thank you. Your question is with our team, and we'll answer by email.";

export function AskQuestionForm({ api }: { api: ApiClient }) {
  // A question half written survives a session that ends under it (ui/useDraft).
  const draft = useDraft(DRAFT_FORMS.helpQuestion, () => '');
  const { value: text, set: setText } = draft;
  const action = useAction({ fallback: SETTINGS_OFFLINE_TEXT });
  const sending = action.busy;
  const error = action.error;
  const [sent, setSent] = useState(false);

  const length = lengthState(text.length, QUESTION_MAX_LENGTH);
  const missing =
    text.trim().length < QUESTION_MIN_LENGTH
      ? `Write at least ${QUESTION_MIN_LENGTH} characters to send it.`
      : length.over
        ? 'Shorten it to send.'
        : null;

  if (sent) {
    return <OutcomeLine text={QUESTION_SENT_TEXT} id={action.outcomeId} className="help-sent" />;
  }

  async function send(event: React.FormEvent) {
    event.preventDefault();
    if (missing !== null) return;
    await action.run(() => api.askQuestion(text), {
      onSuccess: () => {
        draft.clear();
        setSent(true);
        // The form gives way to this line, which takes the focus.
        return QUESTION_SENT_TEXT;
      },
    });
  }

  return (
    <form className="help-ask" onSubmit={(event) => void send(event)}>
      <RestoredNote restored={draft.restored} />
      <FieldLabel htmlFor="help-question">Your question</FieldLabel>
      <textarea
        id="help-question"
        rows={4}
        placeholder="What would you like to know?"
        required
        minLength={QUESTION_MIN_LENGTH}
        aria-describedby={length.text ? 'help-question-length' : undefined}
        aria-invalid={length.over || undefined}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <LengthNote id="help-question-length" state={length} />
      <ErrorLine text={error} />
      <button type="submit" {...readyControl(missing, 'help-question-missing', sending, sending)}>
        {sending ? 'Sending…' : 'Send question'}
      </button>
      <MissingNote id="help-question-missing" text={missing} />
    </form>
  );
}
