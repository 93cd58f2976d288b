// The seeded sign-ins as `scripts/run` prints them: one line for each of the demo seed's own
// accounts (the desk's roster of further mechanics left out), and the password they share.
import { rosterAccounts } from './deskState';
import { SEED_MFA_CODE, SEED_PASSWORD } from './seed';
import { MemoryStore } from './store';

export function seededSignIns(now = new Date()): string {
  const roster = new Set(rosterAccounts().map((a) => a.email));
  const accounts = new MemoryStore('demo', () => now).state.accounts.filter((a) => !roster.has(a.email));
  const width = Math.max(...accounts.map((a) => a.email.length));
  const lines = accounts.map((a) => {
    const note = a.twoStep ? `  (two-step code ${SEED_MFA_CODE})` : '';
    return `  ${a.email.padEnd(width)}  ${a.role.padEnd(10)}${a.fullName}${note}`;
  });
  return [`Seeded sign-ins (password ${SEED_PASSWORD}):`, ...lines].join('\n');
}
