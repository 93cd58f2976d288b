// The operator's aircraft: per tail what has been done through Quorvel, what it cost, and the
// recurring directives recorded on its jobs with when they next come due.
import type { ApiClient } from '../../core/api/apiClient';
import type { FleetAircraft, FleetAnswer } from '../../core/api/records/board';
import { errorText, type ErrorWords } from '../../core/api/apiError';
import { formatLocalDate } from '../../ui/format/time';
import { formatMoney } from '../../ui/format/money';
import { ScreenHeader } from '../../ui/ScreenHeader';
import { useLoad } from '../../ui/useLoad';
import './aircraft.css';
import { DirectiveRow } from './DirectiveRow';
import { ErrorLine } from '../../ui/ErrorLine';

export interface YourAircraftProps {
  api: ApiClient;
  onOpenJob: (jobId: string) => void;
  onBack: () => void;
}

export const PARTIAL_NOTICE = 'Partial by design.';
export const TRUNCATED_NOTICE =
  'You have more jobs than this reads at once, so the oldest are not reflected below. Anything recorded on your most recent jobs is here.';

const LOAD_WORDS: ErrorWords = {
  offline: 'No connection. Your aircraft need one to load.',
  failed: 'Your aircraft could not be loaded.',
};

export function overdueCount(answer: FleetAnswer): number {
  return answer.aircraft.reduce(
    (n, plane) => n + plane.upcomingAds.filter((ad) => ad.overdueByDate).length,
    0,
  );
}

/** "1 recurring directive has …" or "2 recurring directives have …". */
export const overdueText = (count: number): string =>
  `${count} recurring directive${count === 1 ? ' has' : 's have'} passed the next-due date recorded here.`;

export function spendText(plane: FleetAircraft): string {
  const money = formatMoney(plane.totalCents);
  return plane.costedJobs < plane.jobs ? `${money} (${plane.costedJobs} of ${plane.jobs} costed)` : money;
}

function AircraftSection({ plane, onOpenJob }: { plane: FleetAircraft; onOpenJob: (jobId: string) => void }) {
  const overdue = plane.upcomingAds.some((ad) => ad.overdueByDate);
  const headingId = `aircraft-${plane.tail}`;
  return (
    <section className="section aircraft" aria-labelledby={headingId}>
      <h2 id={headingId}>
        <span className="tail">{plane.tail}</span> <span className="meta">{plane.makeModel}</span>
      </h2>
      {overdue && <p className="error">Directive overdue</p>}
      <dl className="facts">
        <dt>Jobs here</dt>
        <dd>{plane.jobs}</dd>
        <dt>Spend</dt>
        <dd>{spendText(plane)}</dd>
        <dt>Last worked</dt>
        <dd>{plane.lastWorkedAt ? formatLocalDate(plane.lastWorkedAt) : '-'}</dd>
        <dt>Time in service</dt>
        <dd>
          {plane.latestTimeInService != null ? `${plane.latestTimeInService} hr, as last recorded` : '-'}
        </dd>
      </dl>
      {plane.upcomingAds.length > 0 ? (
        <>
          <p className="field-label">Recurring directives recorded here</p>
          <ul className="thread">
            {plane.upcomingAds.map((ad) => (
              <DirectiveRow key={ad.id} ad={ad} onOpenJob={onOpenJob} />
            ))}
          </ul>
        </>
      ) : (
        <p className="section-note">
          No recurring directives recorded through this platform for this aircraft.{' '}
          <strong>That does not mean none are due.</strong>
        </p>
      )}
    </section>
  );
}

export function YourAircraft({ api, onOpenJob, onBack }: YourAircraftProps) {
  const loaded = useLoad(() => api.aircraft(), [api]);
  const answer = loaded.data;
  const error = loaded.status === 'failed' ? errorText(loaded.error, LOAD_WORDS) : null;

  const overdue = answer ? overdueCount(answer) : 0;
  return (
    <main className="shell with-tabs your-aircraft">
      <ScreenHeader title="Your aircraft" onBack={onBack} backLabel="Settings" />
      <p className="lede">What has been done, and what is coming due.</p>
      {error && <p className="stale">{error}</p>}
      {!answer && !error && <p className="lede">Loading…</p>}
      {answer && (
        <>
          <p className="notice">
            <strong>{PARTIAL_NOTICE}</strong> {answer.scopeNotice}
          </p>
          {overdue > 0 && (
            <ErrorLine
              className="notice"
              text={
                <>
                  <strong>{overdueText(overdue)}</strong> An aircraft with an overdue Airworthiness Directive
                  is not airworthy. Check with your mechanic before flying.
                </>
              }
            />
          )}
          {answer.truncated && <p className="notice">{TRUNCATED_NOTICE}</p>}
          {answer.aircraft.length === 0 && (
            <div className="panel empty">
              <p>No aircraft yet. They appear here once you post a job.</p>
            </div>
          )}
          {answer.aircraft.map((plane) => (
            <AircraftSection key={plane.tail} plane={plane} onOpenJob={onOpenJob} />
          ))}
        </>
      )}
    </main>
  );
}
