// The saved cards of an operator or desk user: the default card, removing one, adding one on the
// payment provider's page.
import type { ApiClient } from '../../core/api/apiClient';
import { errorText } from '../../core/api/apiError';
import { useConfirm } from '../../ui/Dialog';
import type { Card } from '../../core/api/records/money';
import { Icon } from '../../ui/Icon';
import { SETTINGS_WORDS } from '../../ui/format/settingsTexts';
import { useAction } from '../../ui/useAction';
import { useLoad } from '../../ui/useLoad';
import { ErrorLine } from '../../ui/ErrorLine';
import { cardBrandName, expiryText } from './cardBrands';
import { openProviderPage } from './providerPage';

/** The action running: choosing or removing a card (named with its id), or adding one. */
type Running = `default:${string}` | `remove:${string}` | 'add';

/** The cards, loaded once and replaced by each action's answer, and the actions on them. */
function useCards(api: ApiClient) {
  // Loading, choosing the default and removing each answer with the whole list: the answer of an
  // action replaces the list, and a load still on its way is dropped, so a slow load never brings
  // back a card just removed.
  const loaded = useLoad<{ cards: Card[]; enabled?: boolean }>(() => api.cards(), [api], {
    reloadOn: ['focus'],
  });
  const action = useAction<Running>(SETTINGS_WORDS);
  const { ask, dialog } = useConfirm();

  const makeDefault = (card: Card) =>
    action.run(async () => loaded.set(await api.setDefaultCard(card.id)), {
      name: `default:${card.id}`,
    });
  const remove = async (card: Card) => {
    if (
      !(await ask({
        title: `Remove ${cardBrandName(card.brand)} ${card.last4}?`,
        confirm: 'Remove card',
        danger: true,
      }))
    )
      return;
    void action.run(async () => loaded.set(await api.removeCard(card.id)), {
      name: `remove:${card.id}`,
    });
  };
  const add = () =>
    action.run(
      async () => {
        const page = await api.addCard();
        await openProviderPage(page.url);
      },
      { name: 'add' },
    );
  return {
    cards: loaded.data?.cards ?? null,
    enabled: loaded.data?.enabled ?? true,
    error: action.error ?? (loaded.status === 'failed' ? errorText(loaded.error, SETTINGS_WORDS) : null),
    running: action.running,
    locked: action.busy,
    makeDefault,
    remove,
    add,
    dialog,
  };
}

type Cards = ReturnType<typeof useCards>;

export function PaymentMethods({ api }: { api: ApiClient }) {
  const wallet = useCards(api);
  const { cards, error } = wallet;
  if (!wallet.enabled)
    return (
      <p className="section-note">
        Card payments are not switched on yet. Dispatch will tell you when they are.
      </p>
    );

  const usable = (cards ?? []).filter((c) => !c.expired);
  const expired = (cards ?? []).filter((c) => c.expired);
  return (
    <section className="section" aria-labelledby="cards-heading">
      <h2 id="cards-heading">Payment methods</h2>
      <p className="section-note">
        {usable.length > 0
          ? 'The card with the check pays for each job when the mechanic signs it off. You are told what was charged.'
          : 'Add a card and each job is paid when the mechanic signs it off. No card to type each time.'}
      </p>
      {cards === null && error === null && <p className="muted">Loading…</p>}
      <UsableCards cards={usable} wallet={wallet} />
      {expired.length > 0 && <ExpiredCards cards={expired} wallet={wallet} />}
      <ErrorLine text={error} />
      <p className="fine-print">
        By saving a card you authorise Quorvel to charge it, through Stripe, for each job you post, for the
        agreed price, when the mechanic files the completion summary. Remove it here at any time.
      </p>
      {wallet.dialog}
    </section>
  );
}

/** The cards that can pay, the default one checked, and the row that adds one. */
function UsableCards({ cards, wallet }: { cards: Card[]; wallet: Cards }) {
  const { locked, running } = wallet;
  return (
    <ul className="card-list">
      {cards.map((card) => {
        const brand = cardBrandName(card.brand);
        return (
          <li key={card.id} className="card-row">
            <button
              type="button"
              className="card-pick"
              aria-pressed={card.isDefault}
              disabled={card.isDefault || locked}
              onClick={() => void wallet.makeDefault(card)}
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
              onClick={() => void wallet.remove(card)}
            >
              {running === `remove:${card.id}` ? 'Removing…' : 'Remove'}
            </button>
          </li>
        );
      })}
      <li className="card-row">
        <button
          type="button"
          className="card-pick card-add"
          disabled={locked}
          onClick={() => void wallet.add()}
        >
          <span className="card-plus" aria-hidden="true">
            +
          </span>
          <span className="card-name">{running === 'add' ? 'Opening…' : 'Add payment method'}</span>
        </button>
      </li>
    </ul>
  );
}

/** Expired cards: shown to be removed, never to pay. */
function ExpiredCards({ cards, wallet }: { cards: Card[]; wallet: Cards }) {
  return (
    <>
      <h3 className="card-subhead">Unavailable</h3>
      <ul className="card-list">
        {cards.map((card) => {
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
                disabled={wallet.locked}
                onClick={() => void wallet.remove(card)}
              >
                Remove
              </button>
            </li>
          );
        })}
      </ul>
    </>
  );
}
