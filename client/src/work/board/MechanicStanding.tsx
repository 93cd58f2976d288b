import { type Me } from '../../core/api/records/account';
// The mechanic's standing at the head of the board: on or off duty, and what still stands between
// them and taking work (the certificate check, the government ID).

export function DutyChip({ on }: { on: boolean }) {
  return (
    <span className={on ? 'duty on' : 'duty'}>
      <span className="duty-dot" aria-hidden="true" />
      {on ? 'On duty' : 'Off duty'}
    </span>
  );
}

export function VerificationNotice({ me }: { me: Me | null }) {
  const mechanic = me?.mechanic;
  if (!mechanic) return null;
  if (mechanic.verificationStatus !== 'VERIFIED') {
    return (
      <p className="notice">
        Your certificate is still being checked. You can read the board, but you cannot accept work until
        dispatch has verified it.
      </p>
    );
  }
  if (mechanic.idVerification === 'VERIFIED') return null;
  return (
    <p className="notice">
      {mechanic.idVerification === 'PENDING'
        ? 'Your government ID check is still being reviewed. You can take jobs once it clears.'
        : 'Verify your government ID under Account to start taking jobs. It takes a couple of minutes.'}
    </p>
  );
}
