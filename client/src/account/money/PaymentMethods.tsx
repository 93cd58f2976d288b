// The saved cards of an operator or desk user: the default card, removing one, adding one on the
// payment provider's page.
import { useCallback, useEffect, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { STALE_RESPONSE, useLatestResponse, type StaleResponse } from '../../core/api/polling';
import type { Card } from '../../core/api/records/money';
import { Icon } from '../../ui/Icon';
import { settingsErrorText } from '../settingsTexts';
import { cardBrandName, expiryText } from './cardBrands';
import { onWindowFocus, openProviderPage } from './providerPage';

type Busy = { kind: 'default' | 'remove'; id: string } | { kind: 'add' } | null;

export function PaymentMethods({ api }: { api: ApiClient }) {
  const [cards, setCards] = useState<Card[] | null>(null);
  const [enabled, setEnabled] = useState(true);
  const [busy, setBusy] = useState<Busy>(null);
  const [error, setError] = useState<string | null>(null);

  // Loading, choosing the default and removing each answer with the whole list: only the answer to
  // the latest of them is shown, so a slow load never brings back a card just removed.
  const latest = useLatestResponse();
  const showCards = useCallback((answer: { cards: Card[]; enabled?: boolean } | StaleResponse) => {
    if (answer === STALE_RESPONSE) return;
    setCards(answer.cards);
    if (answer.enabled !== undefined) setEnabled(answer.enabled);
  }, []);

  const load = useCallback(() => {
    latest(api.cards()).then(showCards, (e: unknown) => setError(settingsErrorText(e)));
  }, [api, latest, showCards]);

  useEffect(() => {
    load();
    return onWindowFocus(load);
  }, [load]);

  async function act(next: Exclude<Busy, null>, run: () => Promise<void>) {
    setBusy(next);
    setError(null);
    try {
      await run();
    } catch (e) {
      setError(settingsErrorText(e));
    } finally {
      setBusy(null);
    }
  }

  const makeDefault = (card: Card) =>
    act({ kind: 'default', id: card.id }, async () => showCards(await latest(api.setDefaultCard(card.id))));
  const remove = (card: Card) => {
    if (!window.confirm(`Remove ${cardBrandName(card.brand)} ${card.last4}?`)) return;
    void act({ kind: 'remove', id: card.id }, async () => showCards(await latest(api.removeCard(card.id))));
  };
  const add = () =>
    act({ kind: 'add' }, async () => {
      const page = await api.addCard();
      await openProviderPage(page.url);
    });

  if (!enabled)
    return (
      <p className="section-note">
        Card payments are not switched on yet. Dispatch will tell you when they are.
      </p>
    );

  const usable = (cards ?? []).filter((c) => !c.expired);
  const expired = (cards ?? []).filter((c) => c.expired);
  const locked = busy !== null;
  return (
    <section className="section" aria-labelledby="cards-heading">
      <h2 id="cards-heading">Payment methods</h2>
      <p className="section-note">
        {usable.length > 0
          ? 'The card with the check pays for each job when the mechanic signs it off. You are told what was charged.'
          : 'Add a card and each job is paid when the mechanic signs it off. No card to type each time.'}
      </p>
      {cards === null && error === null && <p className="muted">Loading…</p>}
      <ul className="card-list">
        {usable.map((card) => {
          const brand = cardBrandName(card.brand);
          return (
            <li key={card.id} className="card-row">
              <button
                type="button"
                className="card-pick"
                aria-pressed={card.isDefault}
                disabled={card.isDefault || locked}
                onClick={() => void makeDefault(card)}
              >
                <span className="card-brand">{brand}</span>
                <span className="card-name">
                  {`${brand} ${card.last4}`}
                  <span className="card-expiry">{expiryText(card.expMonth, card.expYear)}</span>
                </span>
                {card.isDefault && <Icon name="check" size={20} className="card-check" />}
              </button>
              <button
                type="button"
                className="link card-remove"
                disabled={locked}
                onClick={() => remove(card)}
              >
                {busy?.kind === 'remove' && busy.id === card.id ? 'Removing…' : 'Remove'}
              </button>
            </li>
          );
        })}
        <li className="card-row">
          <button type="button" className="card-pick card-add" disabled={locked} onClick={() => void add()}>
            <span className="card-plus" aria-hidden="true">
              +
            </span>
            <span className="card-name">{busy?.kind === 'add' ? 'Opening…' : 'Add payment method'}</span>
          </button>
        </li>
      </ul>
      {expired.length > 0 && (
        <>
          <h3 className="card-subhead">Unavailable</h3>
          <ul className="card-list">
            {expired.map((card) => {
              const brand = cardBrandName(card.brand);
              return (
                <li key={card.id} className="card-row expired">
                  <span className="card-brand">{brand}</span>
                  <span className="card-name">
                    {`${brand} ${card.last4}`}
                    <span className="card-expiry">This card has expired</span>
                  </span>
                  <button
                    type="button"
                    className="link card-remove"
                    disabled={locked}
                    onClick={() => remove(card)}
                  >
                    Remove
                  </button>
                </li>
              );
            })}
          </ul>
        </>
      )}
      {error && (
        <p className="error" role="alert">
          {error}
        </p>
      )}
      <p className="fine-print">
        By saving a card you authorise Quorvel to charge it, through Stripe, for each job you post, for the
        agreed price, when the mechanic files the completion summary. Remove it here at any time.
      </p>
    </section>
  );
}
