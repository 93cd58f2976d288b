// The one thread of messages between a job's operator and its mechanic, which dispatch can read
// and write in. Messages written without a connection wait in the offline queue.
import { readyControl } from '../../ui/actionControl';
import { useRef, type FormEvent } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useAction } from '../../ui/useAction';
import { useDraft } from '../../ui/useDraft';
import { DRAFT_FORMS } from '../../core/stores/draftForms';
import { Avatar } from '../../ui/Avatar';
import { Icon } from '../../ui/Icon';
import { LengthNote, lengthState } from '../../ui/LengthNote';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { StatusPill } from '../../ui/jobs/Pills';
import { chatTitle, emptyThreadText, MESSAGE_MAX, seenMessageId } from './chatTypes';
import { ChatThread } from './ChatThread';
import { type JobChat } from '../../core/api/records/job';
import { useConversation } from './useConversation';
import './conversation.css';

export const QUEUED_TEXT = 'No connection. This will send when you are back.';
export const DISPATCH_NOTICE =
  'You are reading as dispatch. This is recorded. Both people are told dispatch can read it.';

export interface JobConversationProps {
  api: ApiClient;
  jobId: string;
  onBack: () => void;
}

function headLines(chat: JobChat): [string, string] {
  const first =
    chat.viewerRole === 'OPERATOR'
      ? 'Your mechanic'
      : chat.viewerRole === 'MECHANIC'
        ? 'The operator'
        : `${chat.operatorName ?? 'Operator'} and ${chat.mechanic?.name ?? 'mechanic'}`;
  return [first, `${chat.tail} at ${chat.airport}`];
}

/** Why Send waits while the composer is empty. */
const WRITE_FIRST = 'Write a message to send it.';

export function JobConversation({ api, jobId, onBack }: JobConversationProps) {
  const { chat, loadMessage, local, load, readQueued } = useConversation(api, jobId);
  // A message half written survives a session that ends under it (ui/useDraft).
  const draft = useDraft(DRAFT_FORMS.chat(jobId), () => '');
  const { value: text, set: setText } = draft;
  const sends = useAction({ fallback: 'That did not send. Try again.' });
  const sending = sends.busy;
  const sendMessage = sends.error ?? sends.done;
  const inputRef = useRef<HTMLInputElement>(null);

  const messages = chat?.messages ?? [];
  const length = lengthState(text.trim().length, MESSAGE_MAX);
  // "No connection" goes once nothing of ours waits any longer: the service is back.
  const stillWaiting = local.some((message) => message.state === 'waiting');
  const shownSendMessage = sendMessage === QUEUED_TEXT && !stillWaiting ? null : sendMessage;

  async function send(event: FormEvent) {
    event.preventDefault();
    const body = text.trim();
    if (body === '' || sending || lengthState(body.length, MESSAGE_MAX).over) return;
    // The Send button goes grey while it sends and once the field is empty: the focus waits in the
    // field, where the next message is written, rather than falling to the page.
    inputRef.current?.focus();
    await sends.run(
      async () => {
        const outcome = await api.sendMessage(jobId, body);
        setText('');
        draft.clear();
        if (outcome.delivered) {
          await load();
          return null;
        }
        api.appendPendingMessage(jobId, body, 'You');
        await readQueued();
        return QUEUED_TEXT;
      },
      { onSuccess: (line) => line },
    );
  }

  const title = chatTitle(chat);
  const seenId = chat ? seenMessageId(chat) : null;
  const dispatch = chat?.viewerRole === 'ADMIN';
  const [first, second] = chat ? headLines(chat) : ['', ''];
  return (
    <main className="shell with-tabs conversation">
      <ScreenHeader
        title={title}
        onBack={onBack}
        right={chat ? <StatusPill status={chat.status} /> : undefined}
      />
      {loadMessage && (
        <p className="stale" role="status">
          {loadMessage}
        </p>
      )}
      {!chat && !loadMessage && <p className="lede">Loading…</p>}
      {chat && (
        <>
          <div className="person-row chat-head">
            <Avatar name={dispatch ? chat.tail : title} size={40} />
            <div className="person-text">
              <span className="person-name">{first}</span>
              <span className="meta">{second}</span>
            </div>
          </div>
          {(dispatch || chat.notice) && (
            <p className="chat-notice with-icon">
              <Icon name="shield" size={16} /> {dispatch ? DISPATCH_NOTICE : chat.notice}
            </p>
          )}
          <div className="chat-room">
            {messages.length === 0 && local.length === 0 ? (
              <p className="meta chat-empty">{emptyThreadText(chat.viewerRole)}</p>
            ) : null}
            <ChatThread messages={messages} local={local} seenId={seenId} />
          </div>
          {chat.open ? (
            <form className="composer" onSubmit={(event) => void send(event)}>
              <input
                ref={inputRef}
                type="text"
                value={text}
                aria-label="Write a message"
                aria-describedby={length.text ? 'composer-length' : undefined}
                aria-invalid={length.over || undefined}
                placeholder={dispatch ? 'Write as dispatch' : 'Write a message'}
                onChange={(event) => setText(event.target.value)}
              />
              <button
                type="submit"
                className="primary"
                {...readyControl(
                  length.over ? length.text : text.trim() === '' ? WRITE_FIRST : null,
                  length.over ? 'composer-length' : 'composer-missing',
                  sending,
                )}
              >
                <Icon name="send" size={18} /> {sending ? 'Sending…' : 'Send'}
              </button>
              <LengthNote id="composer-length" state={length} />
              {/* Read with the waiting Send button; an empty composer says so well enough to the eye. */}
              <span id="composer-missing" className="visually-hidden">
                {WRITE_FIRST}
              </span>
            </form>
          ) : (
            <p className="notice chat-closed" role="status">
              {chat.closedNote || 'This job is closed. The conversation stays here to read.'}
            </p>
          )}
          {shownSendMessage && (
            <p className="meta send-message" role="status">
              {shownSendMessage}
            </p>
          )}
        </>
      )}
    </main>
  );
}
