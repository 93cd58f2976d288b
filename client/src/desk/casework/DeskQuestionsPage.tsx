// The questions sent from the help pages, oldest first: the desk answers by e-mail or sets a
// question aside. An answer the service saved but could not e-mail is a warning, not a success:
// the asker has not heard anything yet.
import { actionControl } from '../../ui/actionControl';
import { useCallback } from 'react';
import './casework.css';
import type { ApiClient } from '../../core/api/apiClient';
import { wordFor } from '../../ui/format/text';
import { formatDateTime } from '../../ui/format/time';
import { DeskHead } from '../DeskHead';
import type { DeskSectionKey } from '../sections';
import { PageLines, useFieldsById } from './pieces';
import type { FaqAnswerSent, FaqQuestion } from '../../core/api/records/deskCasework';
import { useDeskPage } from './useDeskPage';
import type { DeskNotice } from '../useDeskAction';

export const ANSWER_MAX = 4000;

export const REPORTER_ROLE_WORDS: Readonly<Record<string, string>> = {
  OPERATOR: 'Operator',
  MECHANIC: 'Mechanic',
  VISITOR: 'Visitor',
};

export const roleWord = (role: string): string => wordFor(REPORTER_ROLE_WORDS, role);

export interface DeskQuestionsPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
}

/** The notice after an answer was sent: a warning when it was saved but not e-mailed. */
export function answerNotice(answer: FaqAnswerSent): DeskNotice {
  return answer.emailed
    ? { text: 'Answer sent.', tone: 'good' }
    : { text: 'Saved; the email could not be sent just now.', tone: 'warn' };
}

function askedLine(question: FaqQuestion): string {
  const where = question.source === 'app' ? 'in the app' : 'on the website';
  const to = question.email ? ` · ${question.email}` : ' · no email, so no reply can be sent';
  return `${roleWord(question.role)} · ${where} · ${formatDateTime(question.createdAt)}${to}`;
}

export function DeskQuestionsPage({ api, owner, onGo }: DeskQuestionsPageProps) {
  const fetch = useCallback(() => api.faqQuestions(), [api]);
  const { data, error, notice, busy, run } = useDeskPage(fetch, 'The questions');
  const [answerOf, setAnswer] = useFieldsById();
  const sending = busy !== null;

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="questions" owner={owner} onGo={onGo} />
      <p className="meta">
        Sent from Help and FAQ, oldest first. Your answer is emailed to them. A question several people ask
        belongs in the FAQ itself: tell the developer.
      </p>
      <PageLines error={error} notice={notice} />
      {!data && !error && <p className="lede">Loading the questions…</p>}
      {data && (
        <>
          {data.open.length === 0 ? (
            <p className="desk-empty">No questions waiting.</p>
          ) : (
            <ul className="report-list">
              {data.open.map((question) => {
                const answer = answerOf(question.id);
                return (
                  <li key={question.id} className="desk-panel">
                    <p className="meta block">{askedLine(question)}</p>
                    <p className="report-words pre">{question.question}</p>
                    <div className="desk-suspend">
                      {question.email && (
                        <>
                          <input
                            className="desk-inline-input grow"
                            aria-label={`Answer to ${question.email}`}
                            placeholder="Your answer, emailed to them"
                            maxLength={ANSWER_MAX}
                            value={answer}
                            onChange={(e) => setAnswer(question.id, e.target.value)}
                          />
                          <button
                            type="button"
                            className="small"
                            disabled={answer.trim() === ''}
                            {...actionControl(sending)}
                            onClick={() =>
                              void run(
                                `answer:${question.id}`,
                                () => api.answerFaqQuestion(question.id, { answer }),
                                answerNotice,
                              )
                            }
                          >
                            Send answer
                          </button>
                        </>
                      )}
                      <button
                        type="button"
                        className="secondary small"
                        {...actionControl(sending)}
                        onClick={() =>
                          void run(
                            `dismiss:${question.id}`,
                            () => api.answerFaqQuestion(question.id, { dismiss: true }),
                            () => 'Set aside.',
                          )
                        }
                      >
                        {question.email ? 'Set aside' : 'Mark as read'}
                      </button>
                    </div>
                  </li>
                );
              })}
            </ul>
          )}
          {data.done.length > 0 && (
            <section>
              <h2 className="desk-panel-head">Answered recently</h2>
              <ul className="report-list">
                {data.done.map((question) => (
                  <li key={question.id} className="desk-panel">
                    <p className="report-words pre">{question.question}</p>
                    <p className="meta block">
                      {question.status === 'ANSWERED' ? question.answer : 'Set aside'}
                      {question.answeredAt && ` · ${formatDateTime(question.answeredAt)}`}
                    </p>
                  </li>
                ))}
              </ul>
            </section>
          )}
        </>
      )}
    </main>
  );
}
