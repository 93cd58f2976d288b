import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';
import noApiCast from './lint/noApiCast.js';
import noImportCycle from './lint/noImportCycle.js';

// The project's own rules (lint/).
const quorvel = { rules: { 'no-api-cast': noApiCast, 'no-import-cycle': noImportCycle } };

// The page facilities that have one helper each in the client. Product code goes through the
// helper; only the module that implements it (and tests, which are not linted by these rules)
// reach the facility itself.
const HELPERS = {
  localStorage: 'Use the safe storage helpers of src/core/stores/safeStorage.ts.',
  sessionStorage: 'The client keeps nothing in session storage; use src/core/stores/safeStorage.ts.',
  fetch: 'Call the service through ApiClient (src/core/api/apiClient.ts); screens receive `api`.',
  setInterval:
    'Use useVisibleInterval (polling the service) or useInterval (src/core/api/polling.ts), or useNow (a ticking clock).',
};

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
// then the screens (the app frame, sign-in and the screen subsystems). A room imports only from its
// own floor and the floors below it.
const SCREEN_ROOMS = '(app|signin|work|job|account|desk|help)';
const floor = (...patterns) => ({
  '@typescript-eslint/no-restricted-imports': ['error', { patterns }],
});
const noScreens = [
  {
    regex: `(^|/)${SCREEN_ROOMS}/`,
    message: 'Screens sit on the top floor; nothing below them imports them.',
  },
];

// The fake service shares the client's records (src/core/api/records) and its pure rules, never a
// screen's module.
const fakeNoScreens = {
  regex: `(^|/)src/${SCREEN_ROOMS}/`,
  message: 'The fake service imports records from src/core/api/records, never from a screen.',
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
      // Every route row names its answer's type; nobody casts what the client answers.
      'quorvel/no-api-cast': 'error',
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/**/*.test.{ts,tsx}'],
    rules: helpersOnly(),
  },
  // The helpers themselves.
  { files: ['src/core/stores/safeStorage.ts'], rules: helpersOnly('localStorage') },
  { files: ['src/core/api/apiClient.ts'], rules: helpersOnly('fetch') },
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
      // The lock screen's live activity shows the job page's tracker line (src/README.md).
      regex: '(^|/)ui/(?!jobs/tracker$)',
      message: "The core's services sit below the UI kit; only the job tracker's line is shared.",
    }),
  },
  { files: ['src/ui/**/*.{ts,tsx}'], rules: floor(...noScreens) },
  // The fake service's rooms (fake-service/README.md): the model in state/ answers to nobody above
  // it; routes/ read and change it; http/ serves the routes; testing/ is for tests only. No import
  // circle inside the service.
  {
    files: ['fake-service/**/*.ts'],
    rules: { 'quorvel/no-import-cycle': ['error', { root: 'fake-service' }] },
  },
  {
    files: ['fake-service/state/**/*.ts'],
    ignores: ['fake-service/**/*.test.ts'],
    rules: floor(fakeNoScreens, {
      regex: '(^|/)(routes|testing)/|(^|/)http/(?!(envelope|checks)$)',
      message:
        'The model sits below the routes and the listener; it may use only http/envelope and http/checks.',
    }),
  },
  {
    files: ['fake-service/**/*.ts'],
    ignores: ['fake-service/**/*.test.ts', 'fake-service/state/**', 'fake-service/testing/**'],
    rules: floor(fakeNoScreens, {
      regex: '(^|/)testing/',
      message: 'testing/ is for tests; the service never imports it.',
    }),
  },
);
