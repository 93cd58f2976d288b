// The thread itself: however long, only the messages on screen and a margin are drawn
// (`useWindowedGrid`), it opens at its end and goes there again whenever a message is added; a
// message that did not change is not drawn again. What arrives is read out by a live line of its
// own, since messages drawn as the reader scrolls back are not news.
import { memo, useEffect, useRef, useState } from 'react';
import { timeAgo } from '../../ui/format/time';
import { useWindowedGrid } from '../../ui/useWindowedGrid';
import type { ChatMessage } from '../../core/api/records/job';
import type { LocalMessage } from './chatTypes';

/** A message's height before it is measured: one or two lines and its time. */
const BUBBLE_HEIGHT_GUESS = 72;

interface Place {
  position: number;
  size: number;
  measure: (element: HTMLLIElement | null) => void;
}

const placeProps = ({ position, size, measure }: Place) => ({
  ref: measure,
  'aria-posinset': position,
  'aria-setsize': size,
  'data-index': position - 1,
});

/** What a bubble says, part by part: who (of the other side's), the message, and when. */
function bubbleParts(message: ChatMessage, seen: boolean): [string | null, string, string] {
  const who = message.senderRole === 'ADMIN' ? `${message.senderName} · Dispatch` : message.senderName;
  const when = `${message.pending ? 'Waiting to send' : timeAgo(message.at)}${seen ? ' · Seen' : ''}`;
  return [message.mine === true ? null : who, message.body, when];
}

const BubbleText = memo(function BubbleText({ message, seen }: { message: ChatMessage; seen: boolean }) {
  const [who, body, when] = bubbleParts(message, seen);
  return (
    <>
      {who !== null && <span className="bubble-who">{who}</span>}
      <span className="bubble-body">{body}</span>
      <span className="bubble-when">{when}</span>
    </>
  );
});

// The item says its place, which a message added at the end changes for every drawn one: only the
// item is drawn again for it, not what it says.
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

const localState = (message: LocalMessage) => (message.state === 'refused' ? 'Not sent' : 'Waiting to send');

const LocalText = memo(function LocalText({ message }: { message: LocalMessage }) {
  return (
    <>
      <span className="bubble-body">{message.body}</span>
      <span className="bubble-when">{localState(message)}</span>
    </>
  );
});

/** An entry read out as one line, its parts as the bubble shows them. */
function spokenLine(entry: Entry, seenId: string | null): string {
  const parts = entry.message
    ? bubbleParts(entry.message, entry.message.id === seenId)
    : [entry.local.body, localState(entry.local)];
  return parts.filter((part) => part !== null).join(' · ');
}

const LocalBubble = memo(function LocalBubble({ message, ...place }: { message: LocalMessage } & Place) {
  return (
    <li
      className={`bubble mine ${message.state === 'refused' ? 'not-sent' : 'pending'}`}
      {...placeProps(place)}
    >
      <LocalText message={message} />
    </li>
  );
});

type Entry = { message: ChatMessage; local?: never } | { local: LocalMessage; message?: never };

const entryId = (entry: Entry | undefined): string | null =>
  entry ? (entry.message?.id ?? entry.local?.id ?? null) : null;

/**
 * The entries added at the end since the last time the thread changed; none for the thread as it
 * opened. Read out politely, as the whole list once was.
 */
function ArrivalsLine({ entries, seenId }: { entries: readonly Entry[]; seenId: string | null }) {
  const lastId = entryId(entries[entries.length - 1]);
  const [told, setTold] = useState<{ lastId: string | null; arrived: readonly Entry[] }>({
    lastId,
    arrived: [],
  });
  if (told.lastId !== lastId) {
    const from = told.lastId === null ? -1 : entries.findIndex((entry) => entryId(entry) === told.lastId);
    setTold({ lastId, arrived: entries.slice(from === -1 && told.lastId !== null ? -1 : from + 1) });
  }
  return (
    <div className="visually-hidden" aria-live="polite">
      {told.arrived.map((entry) => (
        <p key={entryId(entry)}>{spokenLine(entry, seenId)}</p>
      ))}
    </div>
  );
}

export interface ChatThreadProps {
  messages: readonly ChatMessage[];
  local: readonly LocalMessage[];
  seenId: string | null;
}

export function ChatThread({ messages, local, seenId }: ChatThreadProps) {
  const list = useRef<HTMLOListElement>(null);
  const size = messages.length + local.length;
  const grid = useWindowedGrid(list, size, BUBBLE_HEIGHT_GUESS);
  const entries: Entry[] = [
    ...messages.map((message) => ({ message })),
    ...local.map((message) => ({ local: message })),
  ];
  const lastId = entryId(entries[entries.length - 1]);
  const { scrollToEnd } = grid;
  useEffect(() => {
    scrollToEnd();
  }, [lastId, scrollToEnd]);

  return (
    <>
      <ol ref={list} className="chat" aria-label="Messages" style={grid.style}>
        {grid.rows.map(({ index }) => {
          const entry = entries[index];
          const place = { position: index + 1, size, measure: grid.measure };
          return entry.message ? (
            <Bubble
              key={entry.message.id}
              message={entry.message}
              seen={entry.message.id === seenId}
              {...place}
            />
          ) : (
            <LocalBubble key={entry.local.id} message={entry.local} {...place} />
          );
        })}
      </ol>
      <ArrivalsLine entries={entries} seenId={seenId} />
    </>
  );
}
