// The people on a job: the operator's contact and the assigned mechanic's card.
import type { ApiClient } from '../../core/api/apiClient';
import { Avatar } from '../../ui/Avatar';
import { useLoad } from '../../ui/useLoad';
import { Icon } from '../../ui/Icon';
import { firstName, formatUsPhone } from '../../ui/format/text';
import type { AssignedMechanic } from '../../core/api/records/job';
import { callPhone } from './serviceLinks';
import { reviewLine } from '../conversation/reviewLine';

export interface OperatorContactProps {
  contact: { name: string; phone?: string | null };
  canCall: boolean;
  onMessage?: () => void;
}

export function OperatorContact({ contact, canCall, onMessage }: OperatorContactProps) {
  return (
    <section className="panel person" aria-label="Operator contact">
      <h2 className="eyebrow">Operator contact</h2>
      <div className="person-row">
        <Avatar name={contact.name} />
        <div className="person-text">
          <span className="person-name">{contact.name}</span>
          {contact.phone && <span className="meta">{formatUsPhone(contact.phone)}</span>}
        </div>
      </div>
      <PersonActions name={contact.name} phone={canCall ? contact.phone : null} onMessage={onMessage} />
    </section>
  );
}

function PersonActions({
  name,
  phone,
  onMessage,
}: {
  name: string;
  phone?: string | null;
  onMessage?: () => void;
}) {
  if (!phone && !onMessage) return null;
  return (
    <div className="actions">
      {phone && (
        <button type="button" className="secondary" onClick={() => void callPhone(phone)}>
          <Icon name="phone" size={18} /> {`Call ${firstName(name)}`}
        </button>
      )}
      {onMessage && (
        <button type="button" className="secondary" onClick={onMessage}>
          <Icon name="chat" size={18} /> Message
        </button>
      )}
    </div>
  );
}

export interface JobMechanicCardProps {
  api: ApiClient;
  mechanic: AssignedMechanic;
  onOpen: (mechanicId: string) => void;
  onMessage?: () => void;
  canCall: boolean;
}

export function JobMechanicCard({ api, mechanic, onOpen, onMessage, canCall }: JobMechanicCardProps) {
  const { data: profile } = useLoad(
    async () => (await api.mechanic(mechanic.id)) ?? null,
    [api, mechanic.id],
  );

  const reviews = profile ? reviewLine(profile) : null;
  return (
    <section className="panel person" aria-label="Your mechanic">
      <h2 className="eyebrow">Your mechanic</h2>
      <div className="person-row">
        <Avatar name={mechanic.fullName} size={52} />
        <div className="person-text">
          <button type="button" className="person-name link-plain" onClick={() => onOpen(mechanic.id)}>
            {mechanic.fullName}
            <Icon name="chevronRight" size={18} className="job-chevron" />
          </button>
          {mechanic.homeBase && <span className="meta">{`Based at ${mechanic.homeBase}`}</span>}
          {profile && (
            <span className="meta review-line">
              <Icon name="star" size={14} filled={reviews !== null} />
              <span>
                {reviews ?? 'No reviews yet'}
                {profile.isIA ? ' · IA' : ''}
                {profile.topRated ? ' · Top Rated' : ''}
              </span>
            </span>
          )}
        </div>
      </div>
      {profile?.claims && profile.claims.length > 0 && (
        <ul className="claims">
          {profile.claims.map((claim) => (
            <li key={claim.label} className={claim.strong ? 'claim strong' : 'claim'}>
              {claim.strong && <Icon name="shield" size={14} />} {claim.label}
            </li>
          ))}
        </ul>
      )}
      <PersonActions name={mechanic.fullName} phone={canCall ? mechanic.phone : null} onMessage={onMessage} />
    </section>
  );
}
