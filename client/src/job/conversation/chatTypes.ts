// The chat's own words and limits, and what it works out from the conversation the service answers.
import type { JobChat, ViewerRole } from '../../core/api/records/job';

/** A message of this device that the service does not have yet. */
export interface LocalMessage {
  id: string;
  body: string;
  at: string;
  /** waiting: still in the offline queue; refused: the queue gave up on it. */
  state: 'waiting' | 'refused';
}

export const CHAT_POLL_MS = 4_000;
export const MESSAGE_MAX = 2_000;

/** The id of the viewer's last own delivered message that the other side has read. */
export function seenMessageId(chat: JobChat): string | null {
  const readUpTo =
    chat.viewerRole === 'OPERATOR'
      ? chat.seen?.mechanic
      : chat.viewerRole === 'MECHANIC'
        ? chat.seen?.operator
        : null;
  if (!readUpTo) return null;
  // From the end: the last own message is near it, however long the thread.
  const { messages } = chat;
  let last: (typeof messages)[number] | undefined;
  for (let i = messages.length - 1; i >= 0 && !last; i -= 1)
    if (messages[i].mine && !messages[i].pending) last = messages[i];
  return last && readUpTo >= last.at ? last.id : null;
}

export function chatTitle(chat: JobChat | null): string {
  if (!chat) return 'Chat';
  if (chat.viewerRole === 'OPERATOR') return chat.mechanic?.name || 'Your mechanic';
  if (chat.viewerRole === 'MECHANIC') return chat.operatorName || 'The operator';
  return `${chat.tail} chat`;
}

export function emptyThreadText(role: ViewerRole): string {
  if (role === 'MECHANIC')
    return 'Nothing yet. Ask where the aircraft is parked, or say when you will arrive.';
  if (role === 'OPERATOR') return 'Nothing yet. Tell them where the aircraft is and who to ask for.';
  return 'Nothing has been said yet.';
}
