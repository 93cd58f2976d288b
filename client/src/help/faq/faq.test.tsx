import { describe, expect, it, vi } from 'vitest';
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { AskQuestionForm } from './AskQuestionForm';
import { FAQ_DEFAULT_VALUES, FAQ_SECTIONS } from './faqContent';
import { fillPlaceholders, orderSections, searchFaq } from './faqSearch';
import { HelpAndFaq } from './HelpAndFaq';

const opened = vi.hoisted(() => [] as string[]);
vi.mock('../../core/device/openExternal', () => ({
  openExternal: (url: string) => {
    opened.push(url);
    return Promise.resolve();
  },
}));

const itemIds = (query: string, values = FAQ_DEFAULT_VALUES) =>
  searchFaq(FAQ_SECTIONS, query, values).flatMap((s) => s.items.map((i) => i.id));

describe('the content', () => {
  it('holds 62 questions in 9 sections, with ids unique within each section', () => {
    expect(FAQ_SECTIONS).toHaveLength(9);
    expect(FAQ_SECTIONS.flatMap((s) => s.items)).toHaveLength(62);
    for (const section of FAQ_SECTIONS) {
      expect(new Set(section.items.map((i) => i.id)).size).toBe(section.items.length);
    }
  });

  it('puts the first call’s length into both answers that carry it', () => {
    expect(itemIds('first 5 minutes')).toEqual(['first-call', 'alerts']);
  });
});

describe('placeholders', () => {
  it.each([
    ['{holdPct}% of {holdFlat}', { holdPct: 25, holdFlat: '$250' }, '25% of $250'],
    ['Proven at {provenJobs} jobs', {}, 'Proven at {provenJobs} jobs'],
    ['{not a name} and {a-b}', { a: 1 }, '{not a name} and {a-b}'],
  ])('%s', (text, values, filled) => {
    expect(fillPlaceholders(text, values)).toBe(filled);
  });
});

describe('the order of the sections', () => {
  const order = (role?: string) => orderSections(FAQ_SECTIONS, role).map((s) => s.id);
  const operatorsFirst = [
    'basics',
    'account',
    'posting',
    'paying',
    'cancelling',
    'joining',
    'working',
    'getting-paid',
    'support',
  ];

  it('a mechanic reads the mechanics’ sections before the operators’', () => {
    expect(order('MECHANIC')).toEqual([
      'basics',
      'account',
      'joining',
      'working',
      'getting-paid',
      'posting',
      'paying',
      'cancelling',
      'support',
    ]);
  });

  it.each(['OPERATOR', 'ADMIN', 'OWNER', undefined])('%s reads the operators’ sections first', (role) => {
    expect(order(role)).toEqual(operatorsFirst);
  });
});

describe('the search', () => {
  it('a query of blanks keeps everything', () => {
    expect(itemIds('   \t ')).toHaveLength(62);
  });

  it('keeps only the items holding every word, in any order, also inside longer words', () => {
    const both = itemIds('refund STATEMENT');
    expect(both).toEqual(expect.arrayContaining(['refund-time']));
    for (const id of both) expect(itemIds('statement')).toContain(id);
    expect(itemIds('paymen refun')).toEqual(itemIds('refun paymen'));
  });

  it('finds the hold answer through its filled figure, and never the placeholder’s name', () => {
    expect(itemIds('25%')).toContain('hold');
    expect(itemIds('holdPct')).toEqual([]);
  });

  it('matches punctuation literally', () => {
    expect(itemIds('{')).toEqual([]);
    expect(itemIds('100-hour')).toEqual(['planned']);
  });

  it('drops sections left without items, keeping the order', () => {
    const sections = searchFaq(orderSections(FAQ_SECTIONS, 'MECHANIC'), 'stripe', FAQ_DEFAULT_VALUES).map(
      (s) => s.id,
    );
    expect(sections).toEqual(['joining', 'getting-paid', 'posting', 'paying']);
  });
});

function helpApi(info: Promise<unknown>, ask: () => Promise<unknown> = () => Promise.resolve(null)) {
  return {
    siteOrigin: 'https://quorvel.test',
    helpInfo: vi.fn(() => info),
    askQuestion: vi.fn(ask),
  } as unknown as ApiClient & { askQuestion: ReturnType<typeof vi.fn> };
}

describe('the help page', () => {
  it('works with the defaults and no email button until the service answers, then with its address and values', async () => {
    let answer: (value: unknown) => void = () => undefined;
    const api = helpApi(new Promise((resolve) => (answer = resolve)));
    render(<HelpAndFaq api={api} role="MECHANIC" />);
    expect(screen.getByText(/For anything else, ask below\./)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /^Email / })).toBeNull();
    await act(async () => answer({ supportEmail: 'help@quorvel.test', values: { processing: '3%' } }));
    await userEvent.click(screen.getByRole('button', { name: 'Email help@quorvel.test' }));
    expect(opened).toContain('mailto:help@quorvel.test');
    await userEvent.click(screen.getByRole('button', { name: 'Every way to reach us' }));
    expect(opened).toContain('https://quorvel.test/contact');
    // The service's values replace the defaults as a whole: a name they lack stays in braces.
    const levels = screen.getByText('How do I move up a level?').closest('details')!;
    expect(within(levels).getByText(/Proven at \{provenJobs\} jobs/)).toBeInTheDocument();
  });

  it('refuses a support address that is not one plain address', async () => {
    render(<HelpAndFaq api={helpApi(Promise.resolve({ supportEmail: 'a@b.co?bcc=x@y.z' }))} />);
    await act(async () => {});
    expect(screen.queryByRole('button', { name: /^Email / })).toBeNull();
  });

  it('says when nothing matches, and headings carry their audience', async () => {
    render(<HelpAndFaq api={helpApi(Promise.reject(new Error('offline')))} role="OPERATOR" />);
    expect(screen.getAllByText('For aircraft owners and operators')).toHaveLength(3);
    expect(screen.getByRole('heading', { name: 'Posting a job' })).toHaveAttribute('id', 'help-posting');
    await userEvent.type(screen.getByRole('searchbox', { name: 'Search help' }), '  zebra ');
    expect(
      screen.getByText("Nothing matches “zebra”. Ask us below and we'll answer by email."),
    ).toBeVisible();
    await waitFor(() =>
      expect(screen.getByRole('status')).toHaveTextContent(
        "Nothing matches “zebra”. Ask us below and we'll answer by email.",
      ),
    );
  });

  it('says how many questions a search found, once typing pauses, in the region that was there before it', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
      render(<HelpAndFaq api={helpApi(Promise.reject(new Error('offline')))} role="OPERATOR" />);
      const region = screen.getByRole('status');
      expect(region).toBeEmptyDOMElement();
      const search = screen.getByRole('searchbox', { name: 'Search help' });
      const heard: string[] = [];
      const listening = new MutationObserver(() => heard.push(region.textContent ?? ''));
      listening.observe(region, { childList: true, subtree: true, characterData: true });
      await user.type(search, 'level');
      await act(() => vi.advanceTimersByTimeAsync(1_000));
      const found = document.querySelectorAll('.help-item').length;
      expect(found).toBeGreaterThan(1);
      expect(region).toHaveTextContent(new RegExp(`^${found} questions match\\.$`));
      // Said once, not at each of the five keys.
      expect(heard.filter((text) => text !== '')).toEqual([`${found} questions match.`]);
      listening.disconnect();
      await user.clear(search);
      await act(() => vi.advanceTimersByTimeAsync(1_000));
      expect(region).toBeEmptyDOMElement();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the question form', () => {
  it('cannot send nine characters and blanks; sends ten as typed and thanks the user', async () => {
    const api = helpApi(Promise.resolve(null));
    render(<AskQuestionForm api={api} />);
    const box = screen.getByLabelText('Your question');
    await userEvent.type(box, '  123456789   ');
    // The submit waits for the question, in the tab order and saying what it waits for.
    expect(screen.getByRole('button', { name: 'Send question' })).toHaveAttribute('aria-disabled', 'true');
    expect(screen.getByRole('button', { name: 'Send question' })).toHaveAccessibleDescription(
      'Write at least 10 characters to send it.',
    );
    await userEvent.click(screen.getByRole('button', { name: 'Send question' }));
    expect(api.askQuestion).not.toHaveBeenCalled();
    await userEvent.clear(box);
    await userEvent.type(box, ' 1234567890');
    await userEvent.click(screen.getByRole('button', { name: 'Send question' }));
    expect(api.askQuestion).toHaveBeenCalledWith(' 1234567890');
    expect(await screen.findByRole('status')).toHaveTextContent(
      "Thank you. Your question is with our team, and we'll answer by email.",
    );
  });

  it('keeps a pasted question whole, says the limit as it nears, and refuses beyond 1,000 characters', async () => {
    const api = helpApi(Promise.resolve(null));
    render(<AskQuestionForm api={api} />);
    const box = screen.getByLabelText('Your question');
    const user = userEvent.setup();
    await user.click(box);
    await user.paste('q'.repeat(950));
    expect(screen.getByText('50 characters left of 1,000.')).toBeInTheDocument();
    await user.paste('q'.repeat(51));
    expect(box).toHaveValue('q'.repeat(1001));
    expect(screen.getByRole('alert')).toHaveTextContent(
      '1 character over the limit of 1,000. Shorten it to send.',
    );
    expect(box).toHaveAttribute('aria-invalid', 'true');
    expect(screen.getByRole('button', { name: 'Send question' })).toHaveAttribute('aria-disabled', 'true');
    await user.type(box, '{Backspace}');
    expect(screen.queryByRole('alert')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Send question' }));
    expect(api.askQuestion).toHaveBeenCalledWith('q'.repeat(1000));
  });

  it.each([
    [new ApiError('invalid_request', 'Write at least 10 characters.', 400), 'Write at least 10 characters.'],
    [new TypeError('failed'), 'No connection. This needs one.'],
  ])('a failure keeps the text and says why', async (error, line) => {
    const api = helpApi(Promise.resolve(null), () => Promise.reject(error));
    render(<AskQuestionForm api={api} />);
    await userEvent.type(screen.getByLabelText('Your question'), 'Where is my payout?');
    await userEvent.click(screen.getByRole('button', { name: 'Send question' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(line);
    expect(screen.getByLabelText('Your question')).toHaveValue('Where is my payout?');
    expect(screen.getByRole('button', { name: 'Send question' })).not.toHaveAttribute('aria-disabled');
  });
});
