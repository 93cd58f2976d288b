// The conversations a person takes part in, asked for the first time the switch is turned on;
// each opens in the job conversation.
import { useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import type { MonitoredChat } from '../../core/api/records/deskPeople';

export interface MonitoredChatsProps {
  api: ApiClient;
  personId: string;
  onOpenChat: (jobId: string) => void;
}

export const lastSender = (last: NonNullable<MonitoredChat['last']>): string =>
  last.senderRole === 'ADMIN' ? 'Dispatch' : last.senderName;

export function MonitoredChats({ api, personId, onOpenChat }: MonitoredChatsProps) {
  const [on, setOn] = useState(false);
  const [chats, setChats] = useState<MonitoredChat[] | null>(null);
  const [asked, setAsked] = useState(false);

  const toggle = (next: boolean) => {
    setOn(next);
    if (!next || asked) return;
    setAsked(true);
    api.monitoredChats(personId).then(
      (answer) => setChats(answer),
      // A list that does not load reads as no conversations.
      () => setChats([]),
    );
  };

  return (
    <section>
      <div className="desk-switch-row">
        <h3 className="desk-panel-head">Messages</h3>
        <input
          type="checkbox"
          role="switch"
          className="switch"
          aria-label="Show their messages"
          checked={on}
          onChange={(e) => toggle(e.target.checked)}
        />
      </div>
      {on && chats === null && <p className="lede">Loading…</p>}
      {on && chats?.length === 0 && <p className="desk-empty">No conversations.</p>}
      {on && chats && chats.length > 0 && (
        <div className="jobs desk-chats">
          {chats.map((chat) => (
            <button
              key={chat.jobId}
              type="button"
              className="job monitor-chat"
              onClick={() => onOpenChat(chat.jobId)}
            >
              <span className="job-head">
                <span className="tail">{chat.tail}</span> <span>{chat.airport}</span>
              </span>
              <span className="meta">
                {chat.operatorName} and {chat.mechanicName ?? 'mechanic'} · {chat.count} message
                {chat.count === 1 ? '' : 's'}
              </span>
              {chat.last && (
                <span className="monitor-last">
                  <b>{lastSender(chat.last)}:</b> {chat.last.body}
                </span>
              )}
            </button>
          ))}
        </div>
      )}
    </section>
  );
}
