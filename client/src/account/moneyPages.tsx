// The money and level pages of the settings area, each a chunk of its own loaded when opened.
import { lazy, Suspense, type ComponentType, type LazyExoticComponent } from 'react';
import type { MoneyPageProps } from './money/moneyPageProps';

function onDemand(load: () => Promise<{ default: ComponentType<MoneyPageProps> }>) {
  const Page: LazyExoticComponent<ComponentType<MoneyPageProps>> = lazy(load);
  return function OnDemandPage(props: MoneyPageProps) {
    return (
      <Suspense fallback={<p className="muted">Loading…</p>}>
        <Page {...props} />
      </Suspense>
    );
  };
}

export const LevelSettings = onDemand(() => import('./level/LevelSettingsPage'));
export const EarningsSettings = onDemand(() => import('./money/EarningsPage'));
export const PayoutsSettings = onDemand(() => import('./money/PayoutsPage'));
export const CardsSettings = onDemand(() => import('./money/CardsPage'));
export const SpendSettings = onDemand(() => import('./money/SpendPage'));
