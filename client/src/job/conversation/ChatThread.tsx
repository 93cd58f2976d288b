// The thread itself, in two lists that read as one: what was said before it opened, of which only
// the messages on screen and a margin are drawn (`useWindowedGrid`), and what came after, drawn
// whole in a polite live region. What the reader scrolls back to is drawn as they go and is not
// news, so only the second list speaks. The thread opens at its end and goes there again whenever
// a message is added; a message that did not change is not drawn again.
import { memo, useEffect, useRef, useState } from 'react';
import { timeAgo } from '../../ui/format/time';
import { useWindowedGrid } from '../../ui/useWindowedGrid';
import type { ChatMessage } from '../../core/api/records/job';
import type { LocalMessage } from './chatTypes';

/** A message's height before it is measured: one or two lines and its time. */
const BUBBLE_HEIGHT_GUESS = 72;

/** Where a drawn message of the windowed list stands in it. */
interface Place {
  position?: number;
  size?: number;
  measure?: (element: HTMLLIElement | null) => void;
}

const placeProps = ({ position, size, measure }: Place) => ({
  ref: measure,
  'aria-posinset': position,
  'aria-setsize': size,
  'data-index': position === undefined ? undefined : position - 1,
});

const BubbleText = memo(function BubbleText({ message, seen }: { message: ChatMessage; seen: boolean }) {
  const who = message.senderRole === 'ADMIN' ? `${message.senderName} · Dispatch` : message.senderName;
  return (
    <>
      {message.mine !== true && <span className="bubble-who">{who}</span>}
      <span className="bubble-body">{message.body}</span>
      <span className="bubble-when">
        {message.pending ? 'Waiting to send' : timeAgo(message.at)}
        {seen ? ' · Seen' : ''}
      </span>
    </>
  );
});

// The item says its place, which a message added changes for every drawn one: only the item is
// drawn again for it, not what it says.
const Bubble = memo(function Bubble({
  message,
  seen,
  ...place
}: { message: ChatMessage; seen: boolean } & Place) {
  const mine = message.mine === true;
  return (
    <li
      className={`bubble ${mine ? 'mine' : 'theirs'}${message.pending ? ' pending' : ''}`}
      {...placeProps(place)}
    >
      <BubbleText message={message} seen={seen} />
    </li>
  );
});

const LocalBubble = memo(function LocalBubble({ message }: { message: LocalMessage }) {
  const refused = message.state === 'refused';
  return (
    <li className={`bubble mine ${refused ? 'not-sent' : 'pending'}`}>
      <span className="bubble-body">{message.body}</span>
      <span className="bubble-when">{refused ? 'Not sent' : 'Waiting to send'}</span>
    </li>
  );
});

/** How many of `messages` were there when the thread opened: up to the one that was last then. */
function countBefore(messages: readonly ChatMessage[], lastId: string | null): number {
  if (lastId === null) return 0;
  for (let i = messages.length - 1; i >= 0; i -= 1) if (messages[i].id === lastId) return i + 1;
  return messages.length;
}

export interface ChatThreadProps {
  messages: readonly ChatMessage[];
  local: readonly LocalMessage[];
  seenId: string | null;
}

/** Drawn again only when its messages, this device's own or the seen mark change: a poll that
 * brought no message (only, say, the reader's own seen time) does no work here. */
export const ChatThread = memo(function ChatThread({ messages, local, seenId }: ChatThreadProps) {
  const [openedWith] = useState(() => messages[messages.length - 1]?.id ?? null);
  const before = countBefore(messages, openedWith);
  const list = useRef<HTMLOListElement>(null);
  const grid = useWindowedGrid(list, before, BUBBLE_HEIGHT_GUESS);
  const lastId = local[local.length - 1]?.id ?? messages[messages.length - 1]?.id ?? null;
  const { scrollToEnd } = grid;
  useEffect(() => {
    scrollToEnd();
  }, [lastId, scrollToEnd]);

  return (
    <>
      <ol ref={list} className="chat" aria-label="Messages" style={grid.style}>
        {grid.rows.map(({ index }) => {
          const message = messages[index];
          return (
            <Bubble
              key={message.id}
              message={message}
              seen={message.id === seenId}
              position={index + 1}
              size={before}
              measure={grid.measure}
            />
          );
        })}
      </ol>
      <ol className="chat" aria-live="polite">
        {messages.slice(before).map((message) => (
          <Bubble key={message.id} message={message} seen={message.id === seenId} />
        ))}
        {local.map((message) => (
          <LocalBubble key={message.id} message={message} />
        ))}
      </ol>
    </>
  );
});
