// Writing what a desk user did to the audit trail: who, what, on which target, and in the summary
// the amounts it moved. Every desk action goes through here.
import { recordAudit } from './deskAdminState';
import type { Account, JobRecord } from './seed';
import type { Store } from './model';

export type AuditTarget =
  | { type: 'JOB'; job: JobRecord }
  | { type: 'MECHANIC'; mechanic: Account }
  | { type: 'USER'; user: Account }
  | { type: string; id: string; label: string | null };

function targetOf(target: AuditTarget): [string, string, string | null] {
  if ('job' in target) return ['JOB', target.job.id, target.job.tail];
  if ('mechanic' in target) return ['MECHANIC', target.mechanic.id, target.mechanic.fullName];
  if ('user' in target) return ['USER', target.user.id, target.user.fullName];
  return [target.type, target.id, target.label];
}

export function auditDeskAction(
  store: Store,
  admin: Account,
  target: AuditTarget,
  label: string,
  summary: string,
  highImpact = false,
): void {
  const [targetType, targetId, targetLabel] = targetOf(target);
  recordAudit(store.deskAdmin, store.now(), admin, {
    label,
    highImpact,
    summary,
    targetType,
    targetId,
    targetLabel,
  });
}
