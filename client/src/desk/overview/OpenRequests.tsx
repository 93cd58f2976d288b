// The queue of open requests: one row per job, a click opens it on the desk job page.
import { timeAgo } from '../../ui/format/time';
import { StatusPill, UrgencyPill } from '../../ui/jobs/Pills';
import type { DeskOverviewData, QueueRow } from '../../core/api/records/desk';
import { Chip, Pager } from './pieces';

function Reach({ row }: { row: QueueRow }) {
  if (row.mechanicName) return <>{row.mechanicName}</>;
  if (row.notified > 0) return <>{`${row.notified} notified`}</>;
  return <span className="urgent-text">Nobody notified</span>;
}

interface Props {
  queue: DeskOverviewData['queue'];
  paged: boolean;
  onPage: (cursor: string | undefined) => void;
  onOpen: (id: string) => void;
}

export function OpenRequests({ queue, paged, onPage, onOpen }: Props) {
  return (
    <section id="requests">
      <div className="desk-section-top">
        <h2 className="desk-h">Open requests</h2>
        <span className="meta">
          {queue.rows.length >= queue.total
            ? `${queue.total} open`
            : `showing ${queue.rows.length} of ${queue.total} open`}
        </span>
      </div>
      {queue.rows.length === 0 ? (
        <p className="desk-empty">No open requests.</p>
      ) : (
        <div className="desk-table-wrap">
          <table className="desk-table">
            <thead>
              <tr>
                <th>Tail / Airport</th>
                <th>Urgency</th>
                <th>Issue</th>
                <th>Status</th>
                <th>Mechanic / reach</th>
              </tr>
            </thead>
            <tbody>
              {queue.rows.map((row) => (
                <tr key={row.id} className="clickable" onClick={() => onOpen(row.id)}>
                  <td data-label="Tail / Airport">
                    <button
                      type="button"
                      className="link-tail tail"
                      onClick={(event) => {
                        // The row opens the job too; one view is pushed, not two.
                        event.stopPropagation();
                        onOpen(row.id);
                      }}
                    >
                      {row.tail}
                    </button>
                    <span className="meta block">{row.airport}</span>
                  </td>
                  <td data-label="Urgency">
                    <UrgencyPill urgency={row.urgency} />
                  </td>
                  <td className="issue" data-label="Issue">
                    <span className="clamp">{row.issue}</span>
                    <span className="meta block">{`${row.aircraft} · posted ${timeAgo(row.postedAt)}`}</span>
                  </td>
                  <td data-label="Status">
                    <span className="chips">
                      <StatusPill status={row.status} />
                      {row.emailUnconfirmed && <Chip tone="warn">Email unconfirmed</Chip>}
                      {row.onHold && <Chip tone="alert">On hold</Chip>}
                    </span>
                  </td>
                  <td data-label="Mechanic / reach">
                    <Reach row={row} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      <Pager
        of="open requests"
        next={queue.next}
        paged={paged}
        onNext={(cursor) => onPage(cursor)}
        onStart={() => onPage(undefined)}
      />
    </section>
  );
}
