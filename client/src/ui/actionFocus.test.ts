import { afterEach, describe, expect, it, vi } from 'vitest';
import { waitFor } from '@testing-library/react';
import { watchActionFocus } from './actionFocus';

/** Lets the page's mutation observers run. */
const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

const byId = (id: string) => document.getElementById(id)!;

interface Case {
  /** The page when the run starts; the control `#go` has the focus. */
  page: string;
  /** What the screen does while the run goes on (before it ends). */
  during?: () => void;
  /** The id of the run's outcome line, when the run shows one. */
  outcome?: string;
  /** What the user does once the run has ended, before the screen's reload. */
  afterEnd?: () => void;
  /** What the screen does after the run ended (its reload). */
  after?: () => void;
  /** The id of the element that has the focus at the end, or 'page' for none. */
  focus: string;
}

const cases: [string, Case][] = [
  [
    'a control still there keeps the focus',
    { page: '<div id="panel"><button id="go" aria-disabled="true">Go</button></div>', focus: 'go' },
  ],
  [
    'the next step that replaced the control in its panel takes it',
    {
      page: '<button>Back</button><div id="panel"><button id="go">On my way</button></div>',
      after: () => (byId('panel').innerHTML = '<button id="next">I\'m at the aircraft</button>'),
      focus: 'next',
    },
  ],
  [
    "the run's outcome line takes it when the list that held the control goes",
    {
      page:
        '<section><button id="cancel">Cancel this job…</button><div id="old" role="status"></div>' +
        '<ul id="list"><li><button id="go">Choose</button></li></ul></section>',
      outcome: 'said',
      after: () => {
        byId('old').innerHTML = '<p id="said">Dana is on the way.</p>';
        byId('list').remove();
      },
      focus: 'said',
    },
  ],
  [
    'the outcome line wins over a new control beside it',
    {
      page: '<div id="panel"><button id="go">Decide</button></div><div role="status" id="notice"></div>',
      outcome: 'line',
      after: () => {
        byId('panel').innerHTML = '<button id="new">Release</button>';
        byId('notice').innerHTML = '<p id="line">Fee decided.</p>';
      },
      focus: 'line',
    },
  ],
  [
    'the outcome line the action names wins over a line elsewhere with the same words',
    {
      page:
        '<div id="panel"><button id="go">Save</button></div><div role="status" id="notice"></div>' +
        '<div role="status"><p id="row-note">Saved.</p></div>',
      outcome: 'line',
      after: () => {
        byId('panel').remove();
        byId('notice').innerHTML = '<p id="line">Saved.</p>';
      },
      focus: 'line',
    },
  ],
  [
    'a changed live region gives it to the line it holds, read as its words',
    {
      page: '<section><div role="status" id="region"></div><div id="panel"><button id="go">Go</button></div></section>',
      after: () => {
        byId('region').innerHTML = '<p id="said">Your session ended. Sign in again.</p>';
        byId('panel').remove();
      },
      focus: 'said',
    },
  ],
  [
    'a changed live region takes it when the panel holds no new control',
    {
      page:
        '<section><p role="status" id="state">Matched</p><div id="panel"><button id="go">Go</button></div>' +
        '<button id="old">Old</button></section>',
      after: () => {
        byId('state').textContent = 'On the way';
        byId('panel').remove();
      },
      focus: 'state',
    },
  ],
  [
    'a control disabled by hand gets the focus back once it is enabled again',
    {
      page: '<button id="go">Save</button>',
      during: () => {
        byId('go').blur();
        byId('go').setAttribute('disabled', '');
      },
      after: () => byId('go').removeAttribute('disabled'),
      focus: 'go',
    },
  ],
  [
    'focus the user moved elsewhere stays there',
    {
      page: '<div id="panel"><button id="go">Go</button></div><button id="other">Other</button>',
      during: () => byId('other').focus(),
      after: () => (byId('panel').innerHTML = '<button id="next">Next</button>'),
      focus: 'other',
    },
  ],
  [
    'a press with the pointer ends the watch',
    {
      page: '<div id="panel"><button id="go">Go</button></div>',
      during: () => document.dispatchEvent(new Event('pointerdown')),
      after: () => (byId('panel').innerHTML = '<button id="next">Next</button>'),
      focus: 'page',
    },
  ],
  ...[new KeyboardEvent('keydown', { key: 'Enter' }), new MouseEvent('click')].map(
    (press): [string, Case] => [
      `a ${press.type} once the run has ended ends the watch: the place the user went to is theirs`,
      {
        page:
          '<div id="panel"><button id="go">Go</button></div>' +
          '<div id="elsewhere"><button id="open">Open</button></div>',
        afterEnd: () => {
          byId('open').focus();
          byId('open').dispatchEvent(press);
        },
        after: () => (byId('elsewhere').innerHTML = '<button id="fresh">On the next screen</button>'),
        focus: 'page',
      },
    ],
  ),
  [
    'the opener a dialog handed the focus back to is followed',
    {
      page:
        '<ul id="list"><li><button id="opener">Choose</button></li></ul><div role="status" id="notice"></div>' +
        '<div role="dialog"><button id="go">Choose</button></div>',
      during: () => {
        document.querySelector('[role="dialog"]')!.remove();
        byId('opener').focus();
      },
      outcome: 'assigned',
      after: () => {
        byId('notice').innerHTML = '<p id="assigned">Assigned.</p>';
        byId('list').remove();
      },
      focus: 'assigned',
    },
  ],
  [
    'nothing new in reach leaves the focus alone until something comes',
    {
      page: '<button id="top">Top</button><div id="panel"><button id="go">Go</button></div>',
      after: () => byId('panel').replaceChildren(),
      focus: 'page',
    },
  ],
];

describe('watchActionFocus', () => {
  afterEach(() => {
    document.body.innerHTML = '';
  });

  it.each(cases)('%s', async (_name, { page, during, outcome, afterEnd, after, focus }) => {
    document.body.innerHTML = page;
    byId('go').focus();
    const watch = watchActionFocus(outcome ?? null);
    during?.();
    await settled();
    watch.settle(outcome !== undefined);
    afterEnd?.();
    after?.();
    await settled();
    const active = document.activeElement;
    expect(active === document.body ? 'page' : active?.id).toBe(focus);
    watch.stop();
  });

  it('brings the control that kept the focus into view once the run has ended', async () => {
    document.body.innerHTML = '<ul id="list"></ul><button id="go">Add a photo</button>';
    const go = byId('go');
    const scrolled = vi.fn();
    go.scrollIntoView = scrolled;
    go.focus();
    const watch = watchActionFocus();
    byId('list').innerHTML = '<li>A new photo</li>';
    expect(scrolled).not.toHaveBeenCalled();
    watch.settle(true);
    await waitFor(() => expect(scrolled).toHaveBeenCalledWith({ block: 'nearest' }));
    expect(document.activeElement).toBe(go);
    watch.stop();
  });
});
