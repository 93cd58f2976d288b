// The owner's business methods: the figures over the last window of days against the window
// before, the money at the payment provider, the sign-up links and the pricing settings. Only the
// owner is served; a dispatcher (ADMIN) gets 403 like anyone else.
import { PRICING_FIELDS, shownValue } from '../../src/core/pricing/pricingFields';
import { refuseFields, requestBody, type FieldErrors, type Untrusted } from '../wire/checks';
import { DEFAULT_PRICING, recordAudit, type HistoryJob } from '../state/deskAdminState';
import { businessHistory } from '../state/businessHistory';
import { jobDesk, mechanicsOf, openJobs } from '../state/deskViews';
import { processingCents, serviceFeePct, type Pricing } from '../state/rules';
import { data, HttpError } from '../wire/envelope';
import type { RequestContext, RouteGroup } from './router';
import type { Account } from '../state/seed';
import type { Store } from '../state/model';
import { type PricingChange, type PricingKey } from '../../src/core/api/records/deskPricing';

export const WINDOW_DAYS = 30;
export const OWNER_ONLY = 'Only the owner sees the business figures.';
export const LINK_BASE = 'https://quorvel.test/go';
const DAY_MS = 86_400_000;

export function ownerCaller(ctx: RequestContext): Account {
  const { account } = ctx.caller();
  if (account.role !== 'OWNER') throw new HttpError(403, 'forbidden', OWNER_ONLY);
  return account;
}

const pct = (part: number, whole: number): number | null =>
  whole === 0 ? null : Math.round((part / whole) * 100);

function median(values: number[]): number | null {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2
    ? (sorted[mid] ?? null)
    : Math.round(((sorted[mid - 1] ?? 0) + (sorted[mid] ?? 0)) / 2);
}

const known = (values: (number | null)[]): number[] => values.filter((v): v is number => v !== null);

const sum = (values: (number | null)[]) => values.reduce<number>((total, v) => total + (v ?? 0), 0);

/** How many of these people come up at least twice: the repeat operators or mechanics. */
function repeatCount(ids: readonly (string | null)[]): number {
  const seen = new Map<string, number>();
  for (const id of ids) if (id) seen.set(id, (seen.get(id) ?? 0) + 1);
  return [...seen.values()].filter((n) => n >= 2).length;
}

/** The figures of one window's jobs. */
function windowFigures(jobs: HistoryJob[]) {
  const accepted = jobs.filter((j) => j.mechanicId !== null);
  const paid = jobs.filter((j) => j.paidCents !== null);
  const gmv = sum(paid.map((j) => j.paidCents));
  const fees = sum(paid.map((j) => j.feeCents));
  // Work the mechanics recorded, and of it what was paid through the platform at the mechanic's
  // price: both without the service fee, so that their difference is the work settled elsewhere.
  const recordedJobs = jobs.filter((j) => j.recordedWorkCents !== null);
  const recorded = sum(recordedJobs.map((j) => j.recordedWorkCents));
  const paidWork = sum(recordedJobs.map((j) => Math.min(j.recordedWorkCents!, j.paidWorkCents ?? 0)));
  // Operators with an account here; a job of an operator without one is nobody's repeat.
  const posters = new Set(jobs.map((j) => j.operatorId).filter((id) => id !== null));
  const repeat = repeatCount(jobs.map((j) => j.operatorId));
  const rated = paid.filter((j) => j.rating !== null);
  const closed = jobs.filter((j) => j.closedOut);
  return {
    fillRatePct: pct(accepted.length, jobs.length),
    accepted: accepted.length,
    posted: jobs.length,
    medianTimeToAcceptMins: median(known(accepted.map((j) => j.minutesToAccept))),
    gmvCents: paid.length ? gmv : null,
    paidJobs: paid.length,
    platformFeeCents: paid.length ? fees : null,
    takeRatePct: recorded ? pct(fees, recorded) : null,
    avgOrderValueCents: paid.length ? Math.round(gmv / paid.length) : null,
    leakageCents: recorded - paidWork,
    recordedWorkCents: recorded,
    paidWorkCents: paidWork,
    repeatRatePct: pct(repeat, posters.size),
    repeatOperators: repeat,
    operatorsWhoPosted: posters.size,
    mechanicsActive: new Set(accepted.map((j) => j.mechanicId)).size,
    cancelledPct: pct(jobs.filter((j) => j.cancelled).length, jobs.length),
    refundedPct: pct(jobs.filter((j) => j.refunded).length, jobs.length),
    avgRating: rated.length ? Math.round((sum(rated.map((j) => j.rating)) / rated.length) * 100) / 100 : null,
    reviews: rated.length,
    closedOutWithoutCost: closed.filter((j) => j.recordedWorkCents === null).length,
    closedOutTotal: closed.length,
  };
}

const COMPARED = [
  'fillRatePct',
  'medianTimeToAcceptMins',
  'posted',
  'gmvCents',
  'platformFeeCents',
  'takeRatePct',
  'avgOrderValueCents',
  'mechanicsActive',
  'cancelledPct',
  'refundedPct',
] as const;

/** The change in percent against the window before; null when there is nothing to compare with. */
function changeOf(now: number | null, before: number | null): number | null {
  if (now === null || before === null || before === 0) return null;
  return Math.round(((now - before) / before) * 100);
}

export function businessFigures(store: Store) {
  const now = store.now().getTime();
  const history = businessHistory(store);
  const inWindow = (from: number, to: number) =>
    history.filter((j) => {
      const at = Date.parse(j.postedAt);
      // Up to and including now: a job posted this instant is in the last window.
      return at > from && at <= to;
    });
  const current = windowFigures(inWindow(now - WINDOW_DAYS * DAY_MS, now));
  const before = windowFigures(inWindow(now - 2 * WINDOW_DAYS * DAY_MS, now - WINDOW_DAYS * DAY_MS));
  // Open as the desk's overview counts them: every job not finished.
  const open = openJobs(store);
  const oldest = open.reduce((first, j) => Math.min(first, Date.parse(j.postedAt)), Infinity);
  const mechanics = mechanicsOf(store);
  const operators = store.state.accounts.filter((a) => a.role === 'OPERATOR');
  const all = history;
  const since = Date.parse(store.deskAdmin.pilotSince);
  const pilotJobs = all.filter((j) => Date.parse(j.postedAt) >= since && j.paidCents !== null);
  const feeLessStripe = pilotJobs.map(
    (j) => (j.feeCents ?? 0) - processingCents(store.deskAdmin.pricing, j.paidCents ?? 0),
  );
  return {
    windowDays: WINDOW_DAYS,
    now: {
      liquidity: {
        fillRatePct: current.fillRatePct,
        accepted: current.accepted,
        posted: current.posted,
        medianTimeToAcceptMins: current.medianTimeToAcceptMins,
        openNow: open.length,
        oldestOpenHours: open.length ? Math.floor((now - oldest) / 3_600_000) : null,
      },
      money: {
        gmvCents: current.gmvCents,
        paidJobs: current.paidJobs,
        platformFeeCents: current.platformFeeCents,
        takeRatePct: current.takeRatePct,
        avgOrderValueCents: current.avgOrderValueCents,
        leakageCents: current.leakageCents,
        recordedWorkCents: current.recordedWorkCents,
        paidWorkCents: current.paidWorkCents,
      },
      marketplace: {
        repeatRatePct: current.repeatRatePct,
        repeatOperators: current.repeatOperators,
        operatorsWhoPosted: current.operatorsWhoPosted,
        operators: operators.length,
        mechanicsVerified: mechanics.filter((a) => a.mechanic?.verificationStatus === 'VERIFIED').length,
        mechanics: mechanics.length,
        mechanicsActive: current.mechanicsActive,
      },
      quality: {
        cancelledPct: current.cancelledPct,
        refundedPct: current.refundedPct,
        avgRating: current.avgRating,
        reviews: current.reviews,
        frozenJobs: store.state.jobs.filter((j) => jobDesk(store, j).hold).length,
        suspendedMechanics: mechanics.filter((a) => a.mechanic?.isSuspended).length,
        closedOutWithoutCost: current.closedOutWithoutCost,
        closedOutTotal: current.closedOutTotal,
      },
    },
    change: Object.fromEntries(COMPARED.map((key) => [key, changeOf(current[key], before[key])])),
    pilot: {
      since: store.deskAdmin.pilotSince,
      paidJobs: pilotJobs.length,
      repeatOperators: repeatCount(pilotJobs.map((j) => j.operatorId)),
      repeatMechanics: repeatCount(pilotJobs.map((j) => j.mechanicId)),
      medianMinsToOnSite: median(known(pilotJobs.map((j) => j.minutesToOnSite))),
      contributionPerJobCents: pilotJobs.length ? Math.round(sum(feeLessStripe) / pilotJobs.length) : null,
      insurancePerJobCents: null,
      targets: { paidJobs: 20, repeatOperators: 5, repeatMechanics: 5 },
    },
  };
}

function platformMoney(store: Store) {
  const day = (daysAhead: number) =>
    new Date(store.now().getTime() + daysAhead * DAY_MS).toISOString().slice(0, 10);
  const fees = sum(businessHistory(store).map((j) => j.feeCents));
  return {
    schedule: 'weekly, on Mondays',
    live: {
      paidOutCents: Math.round(fees * 0.7),
      paidOutComplete: true,
      pendingCents: Math.round(fees * 0.1),
      availableCents: Math.round(fees * 0.05),
      nextPayout: { amountCents: Math.round(fees * 0.15), arrivesOn: day(2) },
      lastPayout: { amountCents: Math.round(fees * 0.12), arrivesOn: day(-5) },
    },
  };
}

const LINKS = [
  { source: 'instagram', label: 'Instagram', visits: 214, mechanics: 6, operators: 3 },
  { source: 'tiktok', label: 'TikTok', visits: 1, mechanics: 1, operators: 0 },
  { source: 'join', label: 'Mechanic sign-up link', visits: 48, mechanics: 9, operators: 0 },
];

const PRICING_KEYS = Object.keys(DEFAULT_PRICING) as PricingKey[];
const PERCENT_FIELDS = PRICING_KEYS.filter((key) => key.endsWith('Pct'));
const STAR_FIELDS = PRICING_KEYS.filter((key) => key.endsWith('RatingTenths'));
const LEVEL_JOBS = ['provenMinJobs', 'topRatedMinJobs', 'eliteMinJobs'] as const;

/** The whole record, checked field by field; refused with a message under each bad field. */
function checkedPricing(body: Untrusted<PricingChange>): Record<PricingKey, number> {
  const errors: FieldErrors = {};
  const settings: Partial<Record<PricingKey, number>> = {};
  for (const key of PRICING_KEYS) {
    const value = body[key];
    if (typeof value !== 'number' || !Number.isInteger(value) || value < 0)
      errors[key] = 'A whole number, 0 or more.';
    else if (PERCENT_FIELDS.includes(key) && value > 100) errors[key] = 'A percentage is at most 100.';
    else if (key === 'processingBps' && value > 10_000) errors[key] = 'At most 100%.';
    else if (STAR_FIELDS.includes(key) && value > 50) errors[key] = 'At most 5 stars.';
    else settings[key] = value;
  }
  LEVEL_JOBS.forEach((key, i) => {
    const lower = LEVEL_JOBS[i - 1];
    if (
      lower &&
      settings[key] !== undefined &&
      settings[lower] !== undefined &&
      settings[key] <= settings[lower]
    )
      errors[key] = 'More jobs than the level below it.';
  });
  refuseFields(errors);
  return settings as Record<PricingKey, number>;
}

/** One pricing value as the form shows it: "15%", "$150", "4.7★", "30". */
function pricingValue(field: (typeof PRICING_FIELDS)[number], stored: number): string {
  const shown = shownValue(field, stored);
  return field.suffix === '$' ? `$${shown}` : `${shown}${field.suffix}`;
}

/** The audit's line for a saved pricing record: each changed value from what it was to what it is. */
export function pricingChanges(before: Pricing, after: Pricing): string {
  const changes = PRICING_FIELDS.filter((field) => before[field.key] !== after[field.key]).map(
    (field) =>
      `${field.label} from ${pricingValue(field, before[field.key])} to ${pricingValue(field, after[field.key])}`,
  );
  return changes.length ? `${changes.join('; ')}.` : 'Saved without changes.';
}

function pricingAnswer(store: Store) {
  const changed = store.deskAdmin.pricingChanged;
  return { ...store.deskAdmin.pricing, ...(changed && { updatedBy: changed.by, updatedAt: changed.at }) };
}

export const deskBusinessRoutes: RouteGroup = {
  name: 'Desk business figures and pricing',
  define(on, store) {
    on('GET', '/admin/metrics', (ctx) => {
      ownerCaller(ctx);
      return data(businessFigures(store));
    });

    on('GET', '/admin/money', (ctx) => {
      ownerCaller(ctx);
      return data(platformMoney(store));
    });

    on('GET', '/admin/links', (ctx) => {
      ownerCaller(ctx);
      return data({ days: WINDOW_DAYS, base: LINK_BASE, links: LINKS });
    });

    on('GET', '/admin/pricing', (ctx) => {
      ownerCaller(ctx);
      return data(pricingAnswer(store));
    });

    on('PUT', '/admin/pricing', (ctx) => {
      const owner = ownerCaller(ctx);
      const settings = checkedPricing(requestBody<PricingChange>(ctx.body));
      const before = store.deskAdmin.pricing;
      store.deskAdmin.pricing = settings;
      // New matches use these rates: a job not matched yet is matched at them, and its answers
      // read them already.
      for (const job of store.state.jobs)
        if (job.status === 'SUBMITTED') {
          job.serviceFeePct = serviceFeePct(settings, job.aircraft);
          if ((job.promotionPct ?? 0) > 0) job.promotionPct = settings.rebookDiscountPct;
        }
      store.deskAdmin.pricingChanged = { by: owner.fullName, at: store.now().toISOString() };
      recordAudit(store.deskAdmin, store.now(), owner, {
        label: 'Pricing changed',
        highImpact: true,
        summary: pricingChanges(before, settings),
        targetType: 'PRICING',
        targetId: 'pricing',
        targetLabel: null,
      });
      return data(pricingAnswer(store));
    });
  },
};
