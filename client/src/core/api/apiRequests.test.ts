// The request every method of the client makes: HTTP method, path and query, and the body text
// with its members in order. One row per method; no row may be missing.
import { describe, expect, it, vi } from 'vitest';
import { dataResponse, fakeFetch } from '../../../test/fakeFetch';
import { clientFixture, jobFixture, meFixture, pictureFile, TEST_BASE_URL } from '../../../test/fixtures';
import type { ApiClient } from './apiClient';
import { ROUTES } from './apiRoutes';

type Exchange = [method: string, path: string, body?: string];
type Row = [name: string, args: unknown[], exchanges: Exchange[]];

const fix = { latitude: 39.7, longitude: -105, accuracyM: 12, at: '2026-12-16T10:00:00.000Z' };
const fixText = JSON.stringify(fix);

const ROWS: Row[] = [
  // Sign-in and account
  [
    'signIn',
    ['a@b.co', 'pw', 'Quorvel on Windows'],
    [['POST', '/auth/session', '{"email":"a@b.co","password":"pw","deviceLabel":"Quorvel on Windows"}']],
  ],
  [
    'completeMfa',
    ['ch-1', '123456', 'L'],
    [['POST', '/auth/session/mfa', '{"challengeToken":"ch-1","code":"123456","deviceLabel":"L"}']],
  ],
  [
    'signUp',
    ['Ann Lee', 'a@b.co', 'pw', 'L'],
    [['POST', '/auth/signup', '{"fullName":"Ann Lee","email":"a@b.co","password":"pw","deviceLabel":"L"}']],
  ],
  [
    'applyAsMechanic',
    [{ fullName: 'Ann', phone: '1', email: 'a@b.co' }, 'L'],
    [['POST', '/auth/signup/mechanic', '{"fullName":"Ann","phone":"1","email":"a@b.co","deviceLabel":"L"}']],
  ],
  ['requestPasswordReset', ['a@b.co'], [['POST', '/auth/password-reset', '{"email":"a@b.co"}']]],
  ['signOut', [], [['DELETE', '/auth/session']]],
  ['signOutEverywhere', [], [['DELETE', '/me/devices']]],
  ['me', [], [['GET', '/me']]],
  ['cachedMe', [], []],
  ['markTutorialSeen', [], [['POST', '/me/tutorial', '{}']]],
  [
    'updateProfile',
    [{ fullName: 'Ann Lee', phone: '2' }],
    [['PATCH', '/me', '{"fullName":"Ann Lee","phone":"2"}']],
  ],
  ['devices', [], [['GET', '/me/devices']]],
  ['revokeDevice', ['d-1'], [['DELETE', '/me/devices/d-1']]],
  ['deletionCheck', [], [['GET', '/me/deletion']]],
  ['deleteAccount', ['pw'], [['POST', '/me/deletion', '{"password":"pw"}']]],
  ['twoStep', [], [['GET', '/me/two-step']]],
  ['twoStepAction', ['enable', '123456'], [['POST', '/me/two-step', '{"action":"enable","code":"123456"}']]],
  ['resendEmailConfirmation', [], [['POST', '/me/email-confirmation']]],
  ['blocks', [], [['GET', '/me/blocks']]],
  ['unblock', ['b-1'], [['DELETE', '/me/blocks/b-1']]],
  // Board, lists and alerts
  ['cachedBoard', [], []],
  ['refreshBoard', [{ all: true }], [['GET', '/jobs?all=1']]],
  ['cachedMine', [], []],
  ['refreshMine', [], [['GET', '/me/jobs']]],
  ['desktopAlerts', ['2026-12-16T10:00:00Z'], [['GET', '/me/alerts?since=2026-12-16T10%3A00%3A00Z']]],
  ['firstCalls', [], [['GET', '/me/first-calls']]],
  ['activity', [], [['GET', '/me/activity']]],
  ['aircraft', [], [['GET', '/me/aircraft']]],
  // One job
  ['cachedJob', ['j-1'], []],
  ['refreshJob', ['j-1'], [['GET', '/jobs/j-1']]],
  [
    'postJob',
    [{ tailNumber: 'N1', airportCode: 'KAPA' }],
    [['POST', '/jobs', '{"tailNumber":"N1","airportCode":"KAPA"}']],
  ],
  ['acceptJob', ['j-1'], [['POST', '/jobs/j-1/acceptance']]],
  [
    'respondToJob',
    ['j-1', 45, { laborCents: 100, calloutCents: 50 }, 'ok', 25, '2026-12-16T11:00:00Z'],
    [
      [
        'PUT',
        '/jobs/j-1/responses',
        '{"etaMinutes":45,"arrivalAt":"2026-12-16T11:00:00Z","laborCents":100,"calloutCents":50,"partsNonReturnableCents":25,"note":"ok"}',
      ],
    ],
  ],
  ['withdrawResponse', ['j-1'], [['DELETE', '/jobs/j-1/responses']]],
  [
    'chooseMechanic',
    ['j-1', 'm-1', 9900],
    [['POST', '/jobs/j-1/choice', '{"mechanicId":"m-1","quoteCents":9900}']],
  ],
  [
    'askForMore',
    ['j-1', { amountCents: 500, reason: 'parts' }],
    [['POST', '/jobs/j-1/price-changes', '{"amountCents":500,"reason":"parts"}']],
  ],
  ['takeBackAsk', ['j-1'], [['DELETE', '/jobs/j-1/price-changes']]],
  [
    'answerPriceChange',
    ['j-1', 'pc-1', true],
    [['POST', '/jobs/j-1/price-changes/pc-1', '{"approve":true}']],
  ],
  [
    'advanceJob',
    ['j-1', 'EN_ROUTE', fix],
    [['POST', '/jobs/j-1/progress', `{"status":"EN_ROUTE","position":${fixText}}`]],
  ],
  [
    'setEta',
    ['j-1', '2026-12-16T11:00:00.000Z'],
    [['PUT', '/jobs/j-1/eta', '{"eta":"2026-12-16T11:00:00.000Z"}']],
  ],
  ['sharePosition', ['j-1', fix], [['PUT', '/jobs/j-1/position', fixText]]],
  ['stopSharingPosition', ['j-1'], [['DELETE', '/jobs/j-1/position']]],
  ['jobChat', ['j-1'], [['GET', '/jobs/j-1/chat']]],
  ['sendMessage', ['j-1', 'On my way'], [['POST', '/jobs/j-1/messages', '{"body":"On my way"}']]],
  ['appendPendingMessage', ['j-1', 'hi', 'Mia'], []],
  ['pendingWrites', [], []],
  ['flushQueue', [], []],
  ['photos', ['j-1'], [['GET', '/jobs/j-1/photos']]],
  [
    'addPhoto',
    ['j-1', pictureFile('image/jpeg'), 'Wing'],
    [
      ['POST', '/jobs/j-1/photos', '{"contentType":"image/jpeg","sizeBytes":8,"caption":"Wing"}'],
      ['PUT', 'upload'],
      ['PATCH', '/jobs/j-1/photos', '{"photoId":"p-1"}'],
    ],
  ],
  ['incidents', ['j-1'], [['GET', '/jobs/j-1/incidents']]],
  [
    'reportIncident',
    ['j-1', 'SAFETY', 'Fuel leak'],
    [['POST', '/jobs/j-1/incidents', '{"category":"SAFETY","description":"Fuel leak"}']],
  ],
  ['holdCard', ['j-1'], [['POST', '/jobs/j-1/card-hold', '{}']]],
  ['blockOtherParty', ['j-1'], [['POST', '/jobs/j-1/block', '{}']]],
  ['keepJobOpen', ['j-1'], [['POST', '/jobs/j-1/still-needed', '{}']]],
  ['mechanic', ['m-1'], [['GET', '/mechanics/m-1']]],
  ['cancellationTerms', ['j-1'], [['GET', '/jobs/j-1/cancellation']]],
  ['cancelJob', ['j-1', 5000], [['POST', '/jobs/j-1/cancellation', '{"quotedFeeCents":5000}']]],
  ['decideParts', ['j-1', 'KEEP'], [['POST', '/jobs/j-1/parts', '{"choice":"KEEP"}']]],
  ['confirmPartsReturned', ['j-1', 1200], [['POST', '/jobs/j-1/parts/returned', '{"restockingCents":1200}']]],
  ['startPayment', ['j-1'], [['POST', '/jobs/j-1/payment']]],
  ['invoice', ['j-1'], [['GET', '/jobs/j-1/invoice']]],
  ['emailInvoice', ['j-1'], [['POST', '/jobs/j-1/invoice/email', '{}']]],
  ['leaveReview', ['j-1', 5, 'Great'], [['POST', '/jobs/j-1/reviews', '{"rating":5,"comment":"Great"}']]],
  [
    'rateOperator',
    ['j-1', 4, 'Fine'],
    [['POST', '/jobs/j-1/operator-review', '{"rating":4,"comment":"Fine"}']],
  ],
  ['closeOutTerms', ['j-1'], [['GET', '/jobs/j-1/close-out']]],
  [
    'closeOut',
    ['j-1', { workDone: 'Replaced', hours: 2 }],
    [['POST', '/jobs/j-1/close-out', '{"workDone":"Replaced","hours":2}']],
  ],
  [
    'correctSummary',
    ['j-1', 's-1', 'typo', { workDone: 'Fixed' }],
    [
      [
        'POST',
        '/jobs/j-1/corrections',
        '{"workDone":"Fixed","supersedesId":"s-1","correctionReason":"typo"}',
      ],
    ],
  ],
  ['records', ['j-1'], [['GET', '/jobs/j-1/records']]],
  ['followJobOnLockScreen', ['j 1', 'tok'], [['PUT', '/jobs/j%201/live-activity', '{"token":"tok"}']]],
  ['stopFollowingJobOnLockScreen', ['j 1'], [['DELETE', '/jobs/j%201/live-activity']]],
  // Look-ups
  ['serviceFees', [], [['GET', '/service-fees']]],
  ['ladder', [], [['GET', '/ladder']]],
  ['airportPoint', ['KAPA'], [['GET', '/airports?point=KAPA']]],
  ['mechanicsNear', ['KAPA'], [['GET', '/airports?near=KAPA']]],
  ['searchAirports', ['den ver&x'], [['GET', '/airports?q=den%20ver%26x']]],
  ['lookupAircraft', ['N123AB'], [['GET', '/aircraft?tail=N123AB']]],
  // The mechanic's work settings and level
  ['setAvailability', [true], [['PUT', '/me/availability', '{"available":true}']]],
  ['notifyPrefs', [], [['GET', '/me/notifications']]],
  [
    'setNotifyPrefs',
    [{ sms: false, email: true }],
    [['PUT', '/me/notifications', '{"sms":false,"email":true}']],
  ],
  ['workChoices', [], [['GET', '/me/work']]],
  ['setWorkChoices', [{ kinds: ['AOG'] }], [['PUT', '/me/work', '{"kinds":["AOG"]}']]],
  ['drugProgram', [], [['GET', '/me/part-135']]],
  ['setDrugProgram', [false], [['PUT', '/me/part-135', '{"inProgram":false}']]],
  ['workingFrom', [], [['GET', '/me/working-from']]],
  ['airportsNearMe', [39.74, -104.99], [['GET', '/me/working-from?near=39.7%2C-105.0']]],
  ['setWorkingFrom', ['KAPA'], [['PUT', '/me/working-from', '{"airport":"KAPA"}']]],
  ['ratingsOnFile', [], [['GET', '/me/ratings']]],
  ['askForRatings', [{ operatorId: 'o-1' }], [['POST', '/me/ratings', '{"operatorId":"o-1"}']]],
  ['insurance', [], [['GET', '/me/insurance']]],
  ['saveInsurance', [{ carrier: 'Acme' }], [['PUT', '/me/insurance', '{"carrier":"Acme"}']]],
  ['myRating', [], [['GET', '/me/rating']]],
  ['requestElite', [], [['POST', '/me/level/elite']]],
  // Money
  ['cards', [], [['GET', '/me/cards']]],
  ['addCard', [], [['POST', '/me/cards']]],
  ['setDefaultCard', ['card/1'], [['PUT', '/me/cards/card%2F1']]],
  ['removeCard', ['card/1'], [['DELETE', '/me/cards/card%2F1']]],
  ['startPayoutSetup', [], [['POST', '/me/payouts']]],
  ['openStripeDashboard', [], [['POST', '/me/payouts/dashboard']]],
  ['startIdCheck', [], [['POST', '/me/identity']]],
  ['wallet', [], [['GET', '/me/wallet']]],
  ['earnings', [], [['GET', '/me/earnings']]],
  ['earningsLedger', [], [['GET', '/me/earnings/ledger']]],
  ['earningsCsv', [], [['GET', '/me/earnings/csv']]],
  ['spend', [], [['GET', '/me/spend']]],
  ['spendLedger', [], [['GET', '/me/spend/ledger']]],
  ['spendCsv', [], [['GET', '/me/spend/csv']]],
  // Help and phone services
  ['helpInfo', [], [['GET', '/help']]],
  ['askQuestion', ['How?', 'a@b.co'], [['POST', '/help/questions', '{"question":"How?","email":"a@b.co"}']]],
  ['registerPushToken', ['ios', 'pt'], [['PUT', '/me/push-token', '{"platform":"ios","token":"pt"}']]],
  ['unregisterPushToken', [], [['DELETE', '/me/push-token']]],
  // The dispatch desk
  [
    'overview',
    [{ search: 's', q: 'a b', pendingOnly: true, tab: 't' }],
    [['GET', '/admin/overview?q=a%20b&pending=1&tab=t&search=s']],
  ],
  ['deskJob', ['j-1'], [['GET', '/admin/jobs/j-1']]],
  ['matchJob', ['j-1', 'm-1'], [['POST', '/admin/jobs/j-1/match', '{"mechanicId":"m-1"}']]],
  ['holdJob', ['j-1', true], [['POST', '/admin/jobs/j-1/hold', '{"freeze":true,"reason":""}']]],
  [
    'setJobStatus',
    ['j-1', 'CANCELLED', 'dup'],
    [['POST', '/admin/jobs/j-1/status', '{"status":"CANCELLED","note":"dup"}']],
  ],
  ['decideRestocking', ['j-1', 300], [['POST', '/admin/jobs/j-1/restocking', '{"allowedCents":300}']]],
  ['recordNoShow', ['j-1'], [['POST', '/admin/jobs/j-1/no-show', '{}']]],
  ['reconcileJob', ['j-1'], [['POST', '/admin/jobs/j-1/reconcile', '{}']]],
  [
    'decideMechanic',
    ['m-1', 'VERIFIED'],
    [['POST', '/admin/mechanics/m-1/verification', '{"status":"VERIFIED"}']],
  ],
  ['checkCertificate', ['m-1'], [['POST', '/admin/mechanics/m-1/cert-check', '{}']]],
  [
    'recordCertificateHandCheck',
    ['m-1', 'MATCH'],
    [['POST', '/admin/mechanics/m-1/cert-hand-check', '{"outcome":"MATCH"}']],
  ],
  [
    'setSuspension',
    ['m-1', false],
    [['POST', '/admin/mechanics/m-1/suspension', '{"suspend":false,"reason":""}']],
  ],
  [
    'clearFaaRecheck',
    ['m-1', 'checked'],
    [['DELETE', '/admin/mechanics/m-1/faa-recheck', '{"note":"checked"}']],
  ],
  ['lookupUser', ['a+b@c.co'], [['GET', '/admin/users?email=a%2Bb%40c.co']]],
  [
    'supportAction',
    ['unlock', 'a@b.co'],
    [['POST', '/admin/users/support', '{"action":"unlock","email":"a@b.co","reason":""}']],
  ],
  ['people', [], [['GET', '/admin/people?q=']]],
  ['person', ['p/1'], [['GET', '/admin/people/p%2F1']]],
  ['personCode', ['p-1'], [['POST', '/admin/people/p-1/code', '{}']]],
  [
    'messagePerson',
    ['p-1', 'Hi', 'Body'],
    [['POST', '/admin/people/p-1/message', '{"subject":"Hi","body":"Body"}']],
  ],
  ['setPersonAccess', ['p-1', 'ADMIN'], [['POST', '/admin/people/p-1/access', '{"role":"ADMIN"}']]],
  ['monitoredChats', ['u-1'], [['GET', '/admin/conversations?userId=u-1']]],
  ['deskReports', [], [['GET', '/admin/incidents']]],
  [
    'resolveReport',
    ['r-1', 'RESOLVED'],
    [['POST', '/admin/incidents/r-1', '{"status":"RESOLVED","note":""}']],
  ],
  ['faqQuestions', [], [['GET', '/admin/questions']]],
  [
    'answerFaqQuestion',
    ['q-1', { answer: 'Yes', publish: true }],
    [['POST', '/admin/questions/q-1', '{"answer":"Yes","publish":true}']],
  ],
  ['deskLevels', [], [['GET', '/admin/levels']]],
  ['decideElite', ['m-1', true], [['POST', '/admin/levels/elite/m-1', '{"approve":true}']]],
  ['settleLevelChange', ['c-1', 'apply'], [['POST', '/admin/levels/changes/c-1', '{"action":"apply"}']]],
  ['auditTrail', [{ after: 'x', type: 'job' }], [['GET', '/admin/audit?type=job&after=x']]],
  ['pricing', [], [['GET', '/admin/pricing']]],
  ['savePricing', [{ feePct: 10 }], [['PUT', '/admin/pricing', '{"feePct":10}']]],
  ['mechanicInvites', [], [['GET', '/admin/invites']]],
  ['makeMechanicInvite', ['Ann', 'friend'], [['POST', '/admin/invites', '{"name":"Ann","note":"friend"}']]],
  ['renewMechanicInvite', ['i-1'], [['POST', '/admin/invites/i-1', '{}']]],
  ['businessFigures', [], [['GET', '/admin/metrics']]],
  ['platformMoney', [], [['GET', '/admin/money']]],
  ['linkFigures', [], [['GET', '/admin/links']]],
  ['deskConfig', [], [['GET', '/admin/config']]],
  ['runConfigStep', ['seed'], [['POST', '/admin/config/seed', '{}']]],
  ['retryMessage', ['o-1'], [['POST', '/admin/outbox/o-1/retry', '{}']]],
  ['systemStatus', [], [['GET', '/admin/system']]],
];

// Further shapes of methods whose arguments change the request.
const VARIANTS: Row[] = [
  ['refreshBoard', [], [['GET', '/jobs']]],
  ['desktopAlerts', [null], [['GET', '/me/alerts']]],
  ['twoStepAction', ['disable'], [['POST', '/me/two-step', '{"action":"disable"}']]],
  [
    'respondToJob',
    ['j-1', 30, { laborCents: 1 }, ''],
    [
      [
        'PUT',
        '/jobs/j-1/responses',
        '{"etaMinutes":30,"laborCents":1,"partsNonReturnableCents":0,"note":""}',
      ],
    ],
  ],
  ['advanceJob', ['j-1', 'IN_PROGRESS'], [['POST', '/jobs/j-1/progress', '{"status":"IN_PROGRESS"}']]],
  ['setEta', ['j-1', null], [['DELETE', '/jobs/j-1/eta']]],
  [
    'setEta',
    ['j-1', new Date(Date.UTC(2026, 11, 16, 18))],
    [['PUT', '/jobs/j-1/eta', '{"eta":"2026-12-16T18:00:00.000Z"}']],
  ],
  [
    'addPhoto',
    ['j-1', pictureFile('image/png')],
    [
      ['POST', '/jobs/j-1/photos', '{"contentType":"image/png","sizeBytes":12}'],
      ['PUT', 'upload'],
      ['PATCH', '/jobs/j-1/photos', '{"photoId":"p-1"}'],
    ],
  ],
  ['askQuestion', ['How?'], [['POST', '/help/questions', '{"question":"How?"}']]],
  ['overview', [{}], [['GET', '/admin/overview']]],
  ['overview', [{ pendingOnly: false, find: 'N1' }], [['GET', '/admin/overview?find=N1']]],
  ['people', ['ann', 'c2'], [['GET', '/admin/people?q=ann&cursor=c2']]],
  ['personCode', ['p-1', '123456'], [['POST', '/admin/people/p-1/code', '{"code":"123456"}']]],
  ['auditTrail', [], [['GET', '/admin/audit']]],
  ['airportsNearMe', [39.75, -104.95], [['GET', '/me/working-from?near=39.8%2C-104.9']]],
  ['holdJob', ['j-1', false, 'paid'], [['POST', '/admin/jobs/j-1/hold', '{"freeze":false,"reason":"paid"}']]],
  // A value from an answer or a link never changes which endpoint is called.
  ['refreshJob', ['../admin/system'], [['GET', '/jobs/..%2Fadmin%2Fsystem']]],
  ['acceptJob', ['a?b#c'], [['POST', '/jobs/a%3Fb%23c/acceptance']]],
  ['sendMessage', ['x/y', 'hi'], [['POST', '/jobs/x%2Fy/messages', '{"body":"hi"}']]],
];

function answerFor(url: string, method = 'GET') {
  if (url === 'upload') return new Response(null, { status: 200 });
  if (method === 'POST' && url.endsWith('/photos'))
    return dataResponse({ uploadUrl: 'upload', contentType: 'image/jpeg', photoId: 'p-1' });
  // Answers of the shape their readers check.
  const path = new URL(url).pathname.replace(/^\/api\/v1/, '');
  if (method === 'GET' && path === '/me') return dataResponse(meFixture());
  if (method === 'GET' && ['/jobs', '/me/jobs', '/me/activity'].includes(path)) return dataResponse([]);
  if (method === 'GET' && /^\/jobs\/[^/]+$/.test(path)) return dataResponse(jobFixture());
  if (method === 'GET' && path === '/me/blocks') return dataResponse({ blocks: [] });
  if (method === 'GET' && path === '/me/first-calls') return dataResponse({ offers: [], seconds: 300 });
  // The rows that answer a list, then every other: a record with the service's words in it.
  if (method === 'GET' && /^\/(jobs\/[^/]+\/(photos|incidents)|ladder|admin\/conversations)$/.test(path)) {
    return dataResponse([]);
  }
  if (method === 'GET' && path === '/airports' && url.includes('q=')) return dataResponse([]);
  return dataResponse({ message: 'Done.' });
}

async function exchangesOf(name: string, args: unknown[]): Promise<Exchange[]> {
  const { fetch, calls } = fakeFetch((request) => answerFor(request.url, request.method));
  const { api } = clientFixture(fetch);
  const method = (api as unknown as Record<string, (...a: unknown[]) => unknown>)[name];
  await method.apply(api, args);
  return calls.map((call) => {
    const path = call.url.startsWith(TEST_BASE_URL) ? call.url.slice(TEST_BASE_URL.length) : call.url;
    return (call.body === undefined ? [call.method, path] : [call.method, path, call.body]) as Exchange;
  });
}

describe('the request of every method', () => {
  it('has one row per method of the client: 151 in all', () => {
    const names = ROWS.map(([name]) => name);
    expect(new Set(names).size).toBe(names.length);
    expect(names).toHaveLength(151);
    for (const name of Object.keys(ROUTES)) expect(names).toContain(name);
    const { api } = clientFixture(fakeFetch().fetch);
    for (const name of names)
      expect(typeof (api as unknown as Record<string, unknown>)[name]).toBe('function');
    // Screens' tests replace methods on an instance.
    vi.spyOn(api, 'acceptJob').mockResolvedValue({ message: 'stub' });
    expect(api.acceptJob).not.toBe(Object.getPrototypeOf(api).acceptJob);
  });

  it.each([...ROWS, ...VARIANTS])('%s(%j)', async (name, args, expected) => {
    expect(await exchangesOf(name, args)).toEqual(expected);
  });
});

describe('headers of the photo upload', () => {
  it('puts the file with only its content type: no client headers, no token', async () => {
    const { fetch, calls } = fakeFetch((request) => answerFor(request.url, request.method));
    const { api } = clientFixture(fetch) as { api: ApiClient };
    await api.addPhoto('j-1', pictureFile('image/jpeg'), null);
    expect(calls[1].headers).toEqual([['Content-Type', 'image/jpeg']]);
  });
});
