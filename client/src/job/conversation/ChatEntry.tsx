// The way from the job page into the job's conversation, with its last message.
import { Avatar } from '../../ui/Avatar';
import { Icon } from '../../ui/Icon';
import type { Job, ViewerRole } from '../../core/api/records/job';

export interface ChatEntryProps {
  job: Job;
  role: ViewerRole | null | undefined;
  onOpen: (jobId: string) => void;
}

/** Who the viewer talks to on this job. */
export function otherSide(job: Job, role: ViewerRole | null | undefined): string {
  if (role === 'MECHANIC') return job.contact?.name || 'the operator';
  if (role === 'ADMIN') return 'the operator and mechanic';
  return job.mechanic?.fullName || 'your mechanic';
}

export function ChatEntry({ job, role, onOpen }: ChatEntryProps) {
  const other = otherSide(job, role);
  const dispatch = role === 'ADMIN';
  const messages = job.messages ?? [];
  const last = messages[messages.length - 1];
  const unread = job.chatUnread ?? 0;
  const lastLine = last
    ? `${last.pending || last.senderRole === role ? 'You: ' : ''}${last.body}`
    : `Message ${other}`;
  return (
    <section aria-label="Chat">
      <h2 className="eyebrow">Chat</h2>
      <button
        type="button"
        className={unread > 0 ? 'chat-entry has-unread' : 'chat-entry'}
        onClick={() => onOpen(job.id)}
      >
        <Avatar name={dispatch ? job.tail : other} size={40} />
        <span className="chat-entry-text">
          <span className="chat-entry-name">{dispatch ? 'Operator and mechanic' : other}</span>
          <span className="chat-entry-last">{lastLine}</span>
        </span>
        {unread > 0 ? (
          <span className="unread" aria-label={`${unread} new`}>
            {unread}
          </span>
        ) : (
          <Icon name="chat" />
        )}
      </button>
    </section>
  );
}
