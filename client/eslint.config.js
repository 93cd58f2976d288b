import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';
import busyState from './lint/busyState.js';
import failureLine from './lint/failureLine.js';
import handLoad from './lint/handLoad.js';
import inlineConfirm from './lint/inlineConfirm.js';
import kitDialogs from './lint/kitDialogs.js';
import kitLabels from './lint/kitLabels.js';
import noImportCycle from './lint/noImportCycle.js';
import outcomeRegions from './lint/outcomeRegions.js';
import readySubmit from './lint/readySubmit.js';
import removedErrorTexts from './lint/removedErrorTexts.js';
import shortFunctions from './lint/shortFunctions.js';

// The project's own rules (lint/), one module each, turned on by name for the files they hold in.
const quorvel = {
  rules: {
    'busy-state': busyState,
    'failure-line': failureLine,
    'hand-load': handLoad,
    'inline-confirm': inlineConfirm,
    'kit-dialogs': kitDialogs,
    'kit-labels': kitLabels,
    'no-import-cycle': noImportCycle,
    'outcome-regions': outcomeRegions,
    'ready-submit': readySubmit,
    'removed-error-texts': removedErrorTexts,
    'short-functions': shortFunctions,
  },
};

// The page facilities that have one helper each in the client. Product code goes through the
// helper; only the module that implements it (and tests, which are not linted by these rules)
// reach the facility itself.
const HELPERS = {
  localStorage: 'Use the safe storage helpers of src/core/stores/safeStorage.ts.',
  sessionStorage: 'The client keeps nothing in session storage; use src/core/stores/safeStorage.ts.',
  fetch:
    'Call the service through ApiClient (src/core/api/apiClient.ts, whose transport alone fetches); screens receive `api`.',
  setInterval:
    'Use useVisibleInterval (polling the service) or useInterval (src/core/api/polling.ts), or useNow (a ticking clock).',
};

// A question the browser asks in its own box looks and behaves differently in the desktop window.
HELPERS.confirm = 'Ask through useConfirm (src/ui/Dialog.tsx), which works the same in the desktop window.';

/** The rules that keep raw page facilities out, allowing the ones named. */
function helpersOnly(...allowed) {
  const banned = Object.entries(HELPERS).filter(([name]) => !allowed.includes(name));
  return {
    'no-restricted-globals': ['error', ...banned.map(([name, message]) => ({ name, message }))],
    'no-restricted-properties': [
      'error',
      ...banned.flatMap(([property, message]) =>
        ['window', 'globalThis', 'self'].map((object) => ({ object, property, message })),
      ),
    ],
  };
}

// The floors of src/, from the ground up (src/README.md): native, the core's services, the UI kit,
// then the screens: the subsystems' rooms and sign-in, the account area above them, and the app
// frame on top. A room imports only from its own floor and the floors below it.
const SCREEN_ROOMS = '(app|signin|work|job|account|desk|help)';
const SCREEN_FILES = `src/${SCREEN_ROOMS.replace('(', '{').replace(')', '}').replaceAll('|', ',')}/**/*.{ts,tsx}`;
const floor = (...patterns) => ({
  '@typescript-eslint/no-restricted-imports': ['error', { patterns }],
});
const noScreens = [
  {
    regex: `(^|/)${SCREEN_ROOMS}/`,
    message: 'Screens sit on the top floor; nothing below them imports them.',
  },
];

// A form keeps what the user typed through useDraft, which keys it by account and knows when it
// goes (sent, left, another account); the screens never reach the drafts' store themselves.
const draftsThroughHook = {
  regex: '(^|/)core/stores/drafts$',
  message: 'Keep what a form types with useDraft (src/ui/useDraft.ts), never through the drafts store.',
};

// The fake service shares the client's records (src/core/api/records) and its pure rules, never a
// screen's module.
const fakeNoScreens = {
  regex: `(^|/)src/(${SCREEN_ROOMS.slice(1, -1)}|ui|native)/`,
  message:
    "The fake service speaks the service's own words: it imports records from src/core/api/records, never the client's UI kit or a screen.",
};

export default tseslint.config(
  { ignores: ['dist', 'node_modules', 'test-results'] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ['**/*.{ts,tsx}'],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { 'react-hooks': reactHooks, quorvel },
    rules: {
      ...reactHooks.configs.recommended.rules,
      // useLoad takes its dependencies as an effect does; check them the same way.
      'react-hooks/exhaustive-deps': ['warn', { additionalHooks: '^useLoad$' }],
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/**/*.test.{ts,tsx}'],
    rules: helpersOnly(),
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    rules: { 'quorvel/removed-error-texts': 'error' },
  },
  // A chunk fetched on demand is fetched again after a failure; React's own lazy keeps the failure.
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/ui/retryingLazy.tsx'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          paths: [
            {
              name: 'react',
              importNames: ['lazy'],
              message:
                "Use retryingLazy (src/ui/retryingLazy.tsx): React's lazy keeps a failed fetch for good.",
            },
          ],
        },
      ],
    },
  },

  // Dialogs, labels, outcome regions, failure lines and field notes are built once, in the UI kit.
  {
    files: ['src/**/*.tsx'],
    ignores: ['src/**/*.test.tsx', 'src/ui/**'],
    rules: {
      'quorvel/kit-dialogs': 'error',
      'quorvel/kit-labels': 'error',
      'quorvel/outcome-regions': 'error',
      'quorvel/failure-line': 'error',
    },
  },
  // The screens load with useLoad and ask with the kit's questions.
  {
    files: [SCREEN_FILES],
    ignores: ['src/**/*.test.{ts,tsx}'],
    rules: {
      'quorvel/hand-load': 'error',
      'quorvel/inline-confirm': 'error',
      'quorvel/ready-submit': 'error',
    },
  },
  // Let off the ready-submit rule: controls that still wait for their form with `disabled`, each to
  // take readyControl with a MissingNote in its own words (the money forms with their rework).
  // Listed so that no other control starts to.
  {
    files: [
      'src/account/DeleteAccountSection.tsx',
      'src/account/work-settings/WorkingFromSettings.tsx',
      'src/desk/casework/DeskQuestionsPage.tsx',
      'src/desk/casework/DeskReportsPage.tsx',
      'src/desk/config/DeskConfigurationPage.tsx',
      'src/desk/invites/DeskInvitesPage.tsx',
      'src/desk/job/RestockingDecision.tsx',
      'src/desk/job/panels.tsx',
      'src/desk/overview/Roster.tsx',
      'src/desk/people/PersonAccess.tsx',
      'src/desk/people/PersonDetailsPanel.tsx',
      'src/desk/people/PersonPage.tsx',
      'src/desk/people/SupportActions.tsx',
      'src/job/close-out/CorrectionForm.tsx',
      'src/job/mechanic/AcceptDock.tsx',
      'src/job/mechanic/MechanicJobPanel.tsx',
      'src/job/money/AskForMorePanel.tsx',
      'src/job/money/CancelledPartsPanel.tsx',
    ],
    rules: { 'quorvel/ready-submit': 'off' },
  },
  // In the screen rooms a value keeps the type the checker knows: no assertion that narrows it to a
  // type it may not have (an answer's field read `as Role`, an answer `as Terms`), whatever the
  // value is called or where it comes from. The rule reads the types, so these files are parsed
  // with the project's type information.
  {
    files: [SCREEN_FILES],
    ignores: ['src/**/*.test.{ts,tsx}'],
    languageOptions: { parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname } },
    rules: {
      '@typescript-eslint/no-unsafe-type-assertion': 'error',
      // A busy state known by what it does (lint/busyState.js): none kept by hand, none disabling a
      // control that runs an action, none folded into a form's readiness; the controls take
      // actionControl or readyControl (src/ui/actionControl.ts), which keep the focus.
      'quorvel/busy-state': 'error',
    },
  },
  // No function over 150 lines, in the client or in the fake service, counted as a reader counts
  // them (every line, blank lines and comments included): a long screen is split into a hook
  // holding its state and actions and sections named for what they show; a long route table into
  // groups of routes, one concern each; a long seed into the pieces it seeds.
  {
    files: ['src/**/*.{ts,tsx}', 'fake-service/**/*.ts'],
    ignores: ['src/**/*.test.{ts,tsx}', 'fake-service/**/*.test.ts'],
    rules: { 'quorvel/short-functions': ['error', { max: 150 }] },
  },
  // The helpers themselves.
  { files: ['src/core/stores/safeStorage.ts'], rules: helpersOnly('localStorage') },
  { files: ['src/core/api/transport.ts'], rules: helpersOnly('fetch') },
  {
    // useInterval and useVisibleInterval; the update checker's six-hour schedule runs outside
    // React, whether or not the page is visible.
    files: ['src/core/api/polling.ts', 'src/core/updates/updateChecker.ts'],
    rules: helpersOnly('setInterval'),
  },
  // Floors.
  {
    files: ['src/native/**/*.{ts,tsx}'],
    rules: floor({
      regex: `(^|/)(core|ui|${SCREEN_ROOMS.slice(1, -1)})/`,
      message: 'The native layer is the ground floor: it imports nothing of the client.',
    }),
  },
  {
    files: ['src/core/**/*.{ts,tsx}'],
    rules: floor(...noScreens, {
      regex: '(^|/)ui/',
      message: "The core's services sit below the UI kit; move what both need into core/.",
    }),
  },
  { files: ['src/ui/**/*.{ts,tsx}'], rules: floor(...noScreens) },
  {
    files: ['src/{signin,work,job,desk,help}/**/*.{ts,tsx}'],
    rules: floor(draftsThroughHook, {
      regex: '(^|/)(app|account)/',
      message: 'The account area and the app frame sit above the other screens; move what both need below.',
    }),
  },
  {
    files: ['src/account/**/*.{ts,tsx}'],
    rules: floor(draftsThroughHook, {
      regex: '(^|/)app/',
      message: 'The app frame is the top floor; nothing imports it.',
    }),
  },
  // No import circle anywhere in src/.
  {
    files: ['src/**/*.{ts,tsx}'],
    plugins: { quorvel },
    rules: { 'quorvel/no-import-cycle': ['error', { root: 'src' }] },
  },
  // The fake service's rooms (fake-service/README.md): wire/ (the envelope and the request checks)
  // is the ground every room stands on; the model in state/ answers to nobody above it; routes/
  // read and change it; http/ serves the routes; testing/ is for tests only. No import circle
  // inside the service.
  {
    files: ['fake-service/**/*.ts'],
    rules: { 'quorvel/no-import-cycle': ['error', { root: 'fake-service' }] },
  },
  {
    files: ['fake-service/wire/**/*.ts'],
    rules: floor(fakeNoScreens, {
      regex: '(^|/)(state|routes|http|testing)/',
      message: 'wire/ is the ground floor of the service: it imports none of its rooms.',
    }),
  },
  {
    files: ['fake-service/state/**/*.ts'],
    ignores: ['fake-service/**/*.test.ts'],
    rules: floor(fakeNoScreens, {
      regex: '(^|/)(routes|testing|http)/',
      message: 'The model sits below the routes and the listener; it stands on wire/ alone.',
    }),
  },
  {
    files: ['fake-service/**/*.ts'],
    ignores: [
      'fake-service/**/*.test.ts',
      'fake-service/state/**',
      'fake-service/wire/**',
      'fake-service/testing/**',
    ],
    rules: floor(fakeNoScreens, {
      regex: '(^|/)testing/',
      message: 'testing/ is for tests; the service never imports it.',
    }),
  },
);
