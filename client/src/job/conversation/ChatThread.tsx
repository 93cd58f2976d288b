// The thread itself, in two lists that read as one: what was said before it opened, of which only
// the messages on screen and a margin are drawn (`useWindowedGrid`), and what came after, drawn
// whole in a polite live region. What the reader scrolls back to is drawn as they go and is not
// news, so only the second list speaks. The thread opens at its end and goes there again when a
// message is added while the reader is at the end, or when it is their own; a reader further up
// keeps their place, is told "New message", and is given a control that goes there. "Show earlier
// messages" draws what came before (a screen reader's own cursor does not scroll the page). A
// message that did not change is not drawn again.
import { memo, useCallback, useEffect, useRef, useState } from 'react';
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

/** How near the page's end the reader counts as reading the newest message, in pixels. */
const AT_END_PX = 48;
const atPageEnd = () =>
  window.innerHeight + window.scrollY >= document.documentElement.scrollHeight - AT_END_PX;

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
  const lastLocal = local[local.length - 1];
  const lastMessage = messages[messages.length - 1];
  const lastId = lastLocal?.id ?? lastMessage?.id ?? null;
  // The reader's own message, just written or just delivered.
  const lastIsOwn = lastLocal !== undefined || lastMessage?.mine === true;
  const { scrollToEnd } = grid;
  const newList = useRef<HTMLOListElement>(null);
  const [unread, setUnread] = useState(false);
  /** Whether the reader was at the page's end when they last scrolled (the thread opens there). */
  const atEnd = useRef(true);
  const opened = useRef(false);
  useEffect(() => {
    const onScroll = () => {
      atEnd.current = atPageEnd();
      if (atEnd.current) setUnread(false);
    };
    window.addEventListener('scroll', onScroll, { passive: true });
    return () => window.removeEventListener('scroll', onScroll);
  }, []);
  useEffect(() => {
    const first = !opened.current;
    opened.current = true;
    if (first || atEnd.current || lastIsOwn) scrollToEnd();
    else setUnread(true);
    // Only a message added moves the page; `lastIsOwn` belongs to it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [lastId, scrollToEnd]);
  const goToNewest = useCallback(() => {
    setUnread(false);
    scrollToEnd();
    newList.current?.focus();
  }, [scrollToEnd]);

  const firstDrawn = grid.rows[0]?.index ?? 0;
  const showEarlier = useCallback(() => {
    window.scrollBy({ top: -window.innerHeight });
  }, []);
  // The control goes once the first message is drawn: the focus moves to that message.
  const hadEarlier = useRef(false);
  useEffect(() => {
    const had = hadEarlier.current;
    hadEarlier.current = firstDrawn > 0;
    if (!had || firstDrawn > 0) return;
    const active = document.activeElement;
    if (active !== null && active !== document.body && active.isConnected) return;
    const firstBubble = list.current?.querySelector<HTMLElement>('li');
    firstBubble?.setAttribute('tabindex', '-1');
    firstBubble?.focus();
  }, [firstDrawn]);

  return (
    <>
      {firstDrawn > 0 && (
        <button type="button" className="link earlier-messages" onClick={showEarlier}>
          Show earlier messages
        </button>
      )}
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
      <ol ref={newList} className="chat" aria-label="New messages" aria-live="polite" tabIndex={-1}>
        {messages.slice(before).map((message) => (
          <Bubble key={message.id} message={message} seen={message.id === seenId} />
        ))}
        {local.map((message) => (
          <LocalBubble key={message.id} message={message} />
        ))}
      </ol>
      <p className="visually-hidden" role="status">
        {unread ? 'New message' : ''}
      </p>
      {unread && (
        <button type="button" className="secondary new-message" onClick={goToNewest}>
          New message
        </button>
      )}
    </>
  );
});
