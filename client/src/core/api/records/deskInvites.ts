// The mechanic invitations as the service answers them (GET /admin/invites).

export type InviteStage = 'sent' | 'opened' | 'applied' | 'approved' | 'ready' | 'turned_down' | 'expired';

export interface MechanicInvite {
  id: string;
  name: string;
  /** Where the desk met the mechanic; only the desk sees it. */
  note: string;
  stage: InviteStage;
  /** The name the mechanic applied under; empty before they applied. */
  appliedAs: string;
  openedAt: string | null;
  stillToDo: string[];
  createdAt: string;
  createdByName: string;
}

export interface InvitesAnswer {
  invites: MechanicInvite[];
  readyMechanics: number;
  target: number;
  counts: Partial<Record<InviteStage, number>>;
}

/** The answer of making or renewing an invitation: the message carries the link. */
export interface MadeInvite {
  name: string;
  message: string;
}
