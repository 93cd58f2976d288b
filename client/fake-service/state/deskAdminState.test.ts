// @vitest-environment node
// The audit trail's numbering: each entry one above the highest before it, written last, whether
// the trail grew here, was loaded or reset, or was written beside this function.
import { describe, expect, it } from 'vitest';
import { recordAudit } from './deskAdminState';
import { MemoryStore } from './store';

const NOW = new Date('2026-12-16T17:00:00.000Z');
const DESK = { fullName: 'Ada Brooks', email: 'ada.admin@quorvel.test' };
const ENTRY = {
  label: 'Note added',
  highImpact: false,
  summary: '',
  targetType: 'USER',
  targetId: 'u-x',
  targetLabel: null,
};

describe('the audit trail', () => {
  it('numbers each entry one above the highest, through writes beside it and a reset', () => {
    const store = new MemoryStore('demo', () => NOW);
    const audit = () => store.deskAdmin.audit;
    const top = Math.max(...audit().map((row) => Number(row.id.slice('audit-'.length))));
    recordAudit(store.deskAdmin, NOW, DESK, ENTRY);
    recordAudit(store.deskAdmin, NOW, DESK, ENTRY);
    expect(
      audit()
        .slice(-2)
        .map((row) => row.id),
    ).toEqual([`audit-${top + 1}`, `audit-${top + 2}`]);
    // An entry written elsewhere with a higher number is counted.
    audit().unshift({ ...audit()[0]!, id: 'audit-900' });
    recordAudit(store.deskAdmin, NOW, DESK, ENTRY);
    expect(audit().at(-1)!.id).toBe('audit-901');

    store.reset();
    recordAudit(store.deskAdmin, NOW, DESK, ENTRY);
    expect(audit().at(-1)!.id).toBe(`audit-${top + 1}`);
  });
});
