// The money and level pages of the settings area, each a chunk of its own loaded when opened.
import { Suspense, type ComponentType } from 'react';
import { retryingLazy } from '../ui/retryingLazy';
import type { Who } from './menuGroups';
import type { MoneyPageProps } from './money/moneyPageProps';
import type { SettingsPage } from '../ui/format/settingsTexts';

function onDemand(load: () => Promise<{ default: ComponentType<MoneyPageProps> }>) {
  const Page = retryingLazy(load);
  return function OnDemandPage(props: MoneyPageProps) {
    return (
      <Suspense fallback={<p className="muted">Loading…</p>}>
        <Page {...props} />
      </Suspense>
    );
  };
}

interface MoneyPage {
  Page: ComponentType<MoneyPageProps>;
  /** Whether the account is one this page is for. */
  shownTo: (who: Who) => boolean;
}

/** The money and level pages by their settings page, each with the accounts it is for. */
export const MONEY_PAGES = {
  level: { Page: onDemand(() => import('./level/LevelSettingsPage')), shownTo: (who) => who.mechanic },
  earnings: { Page: onDemand(() => import('./money/EarningsPage')), shownTo: (who) => who.mechanic },
  payouts: { Page: onDemand(() => import('./money/PayoutsPage')), shownTo: (who) => who.mechanic },
  cards: { Page: onDemand(() => import('./money/CardsPage')), shownTo: (who) => !who.mechanic },
  spend: { Page: onDemand(() => import('./money/SpendPage')), shownTo: (who) => who.operator },
} satisfies Partial<Record<SettingsPage, MoneyPage>>;

export type MoneySettingsPage = keyof typeof MONEY_PAGES;

export const isMoneyPage = (page: SettingsPage): page is MoneySettingsPage =>
  Object.hasOwn(MONEY_PAGES, page);
