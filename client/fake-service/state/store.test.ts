// @vitest-environment node
// Finding an account by id follows the list of accounts through every change to it.
import { describe, expect, it } from 'vitest';
import { rosterAccounts } from './deskState';

const newcomer = (id: string, fullName: string) => ({ ...rosterAccounts()[0]!, id, fullName });
import { MemoryStore } from './store';

const NOW = new Date('2026-12-16T17:00:00.000Z');

describe('an account by id', () => {
  it.each([
    [
      'one added',
      (accounts: unknown[]) => accounts.push(newcomer('u-new', 'Nia Newcomb')),
      'u-new',
      'Nia Newcomb',
      null,
    ],
    [
      'one taken out before it',
      (accounts: unknown[]) => accounts.splice(0, 1),
      'u-operator',
      'Omar Haddad',
      'u-mechanic',
    ],
    [
      'one put in place of another',
      (accounts: { id: string }[]) =>
        accounts.splice(
          accounts.findIndex((a) => a.id === 'u-operator'),
          1,
          newcomer('u-other', 'Ola Other'),
        ),
      'u-other',
      'Ola Other',
      'u-operator',
    ],
  ])('is found after %s', (_change, change, id, name, gone) => {
    const store = new MemoryStore('demo', () => NOW);
    // Every account looked up once, so that where each one is has been counted.
    for (const account of [...store.state.accounts]) expect(store.accountById(account.id)).toBe(account);
    change(store.state.accounts);
    if (gone !== null) expect(store.accountById(gone)).toBeUndefined();
    expect(store.accountById(id)?.fullName).toBe(name);
    for (const account of store.state.accounts) expect(store.accountById(account.id)).toBe(account);
  });

  it('is gone once taken out, and the seed is read again after a reset', () => {
    const store = new MemoryStore('demo', () => NOW);
    const operator = store.accountById('u-operator')!;
    store.state.accounts.splice(store.state.accounts.indexOf(operator), 1);
    expect(store.accountById('u-operator')).toBeUndefined();
    store.reset();
    expect(store.accountById('u-operator')).toBe(store.state.accounts.find((a) => a.id === 'u-operator'));
    expect(store.accountById('u-nobody')).toBeUndefined();
  });

  it('is the first of two with one id, as a search from the start finds it', () => {
    const store = new MemoryStore('demo', () => NOW);
    const first = store.accountById('u-mech-ben');
    store.state.accounts.push(newcomer('u-mech-ben', 'Ben Again'));
    expect(store.accountById('u-mech-ben')).toBe(first);
  });
});
