// The settings page "Help and FAQ": the questions and answers in the reader's order, a search that
// narrows them, the ways to reach a person, and a form that sends a question to the team.
import '../help.css';
import { useMemo, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { openExternal } from '../../core/device/openExternal';
import { httpsAddress } from '../../core/device/safeAddresses';
import { useLoad } from '../../ui/useLoad';
import { usePausedValue } from '../../ui/usePausedValue';
import { AskQuestionForm } from './AskQuestionForm';
import { AUDIENCE_HEADINGS, FAQ_DEFAULT_VALUES, FAQ_SECTIONS, type FaqValues } from './faqContent';
import { fillPlaceholders, orderSections, searchFaq } from './faqSearch';

export interface HelpAndFaqProps {
  api: ApiClient;
  /** The reader's role; absent while the account is not known. */
  role?: string;
}

/** An address fit for a mailto: link: one plain e-mail address, nothing that could add headers. */
const plainEmail = (value: string | undefined): string | null =>
  value !== undefined && /^[^\s@?&#/:]+@[^\s@?&#/:]+\.[^\s@?&#/:]+$/.test(value) ? value : null;

/** How long typing pauses before what the search found is said. */
const SAY_AFTER_MS = 700;

/** "3 questions match.": what a search found, said to a reader who cannot see the list narrow. */
function matchesLine(sections: readonly { items: readonly unknown[] }[]): string {
  const count = sections.reduce((sum, section) => sum + section.items.length, 0);
  return count === 1 ? '1 question matches.' : `${count} questions match.`;
}

export function HelpAndFaq({ api, role }: HelpAndFaqProps) {
  const { data: info } = useLoad(() => api.helpInfo(), [api]);
  const supportEmail = plainEmail(info?.supportEmail);
  const values: FaqValues = info?.values ?? FAQ_DEFAULT_VALUES;
  const [query, setQuery] = useState('');

  const ordered = useMemo(() => orderSections(FAQ_SECTIONS, role), [role]);
  const shown = useMemo(() => searchFaq(ordered, query, values), [ordered, query, values]);
  const contact = httpsAddress(`${api.siteOrigin}/contact`);
  // The list narrows at every key; what it found is said once the typing pauses.
  const said = usePausedValue(
    shown.length === 0
      ? `Nothing matches “${query.trim()}”. Ask us below and we'll answer by email.`
      : query.trim() !== ''
        ? matchesLine(shown)
        : '',
    SAY_AFTER_MS,
  );

  return (
    <div className="help">
      <input
        type="search"
        className="help-search"
        placeholder="Search help"
        aria-label="Search help"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {/* On the page before the first search, so each search's outcome is read out. */}
      {shown.length === 0 && (
        <p className="help-none" aria-hidden="true">
          {`Nothing matches “${query.trim()}”. Ask us below and we'll answer by email.`}
        </p>
      )}
      <p className="visually-hidden" role="status">
        {said}
      </p>
      {shown.map((section) => (
        <section key={section.id} className="help-section" aria-labelledby={`help-${section.id}`}>
          {AUDIENCE_HEADINGS[section.audience] && (
            <p className="help-audience">{AUDIENCE_HEADINGS[section.audience]}</p>
          )}
          <h2 id={`help-${section.id}`}>{section.title}</h2>
          {section.items.map((item) => (
            <details key={item.id} className="help-item">
              <summary>
                <span>{item.q}</span>
                <span className="help-plus" aria-hidden="true">
                  +
                </span>
              </summary>
              <div className="help-answer">
                {item.a.map((paragraph, index) => (
                  <p key={index}>{fillPlaceholders(paragraph, values)}</p>
                ))}
              </div>
            </details>
          ))}
        </section>
      ))}
      <section className="help-card" aria-labelledby="help-contact">
        <h2 id="help-contact">Contact support</h2>
        <p>
          For a problem on a job, use Report a problem on that job: it reaches dispatch with the job attached.
          {supportEmail
            ? ' For anything else, email us with your tail number or job.'
            : ' For anything else, ask below.'}
        </p>
        <div className="help-actions">
          {supportEmail && (
            <button
              type="button"
              onClick={() => void openExternal(`mailto:${supportEmail}`).catch(() => undefined)}
            >
              {`Email ${supportEmail}`}
            </button>
          )}
          <button
            type="button"
            className="secondary"
            onClick={() => {
              if (contact) void openExternal(contact).catch(() => undefined);
            }}
          >
            Every way to reach us
          </button>
        </div>
      </section>
      <section className="help-card" aria-labelledby="help-ask">
        <h2 id="help-ask">Ask a question</h2>
        <p>
          Not answered here, or something didn&apos;t work the way you expected? Tell us. Every question is
          read by our team, and they shape what we fix next. We answer by email.
        </p>
        <AskQuestionForm api={api} />
      </section>
    </div>
  );
}

export default HelpAndFaq;
