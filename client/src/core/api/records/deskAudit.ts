// The audit trail as the service answers it (GET /admin/audit), newest first.

export interface AuditEntry {
  id: string;
  createdAt: string;
  /** A short title of the action. */
  label: string;
  /** Shown in the urgent style. */
  highImpact: boolean;
  summary: string;
  adminName: string;
  adminEmail: string;
  targetType: string;
  targetId: string;
  targetLabel: string | null;
}

export interface AuditAnswer {
  rows: AuditEntry[];
  /** The cursor of older entries. */
  next: string | null;
  truncated: boolean;
}

/** Each member is sent only when set. */
export interface AuditQuery {
  type?: string;
  target?: string;
  after?: string;
}
