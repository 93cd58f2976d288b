// Notes about the aircraft that the service composes: covered work, the site, the registry and
// the references.
import type { Job } from '../../core/api/records/job';
import { isHttpsAddress, openServiceAddress } from './serviceLinks';

export function JobNotes({ job }: { job: Job }) {
  const siteLines = job.siteLines ?? [];
  const references = job.references ?? [];
  return (
    <>
      {job.part135Line && (
        <section className="panel covered-note" aria-label={job.coveredTag || 'Part 135'}>
          <h2 className="eyebrow">{job.coveredTag || 'Part 135'}</h2>
          <p className="covered-text">{job.part135Line}</p>
        </section>
      )}
      {siteLines.length > 0 && (
        <section className="panel covered-note site-note" aria-label="At the aircraft">
          <h2 className="eyebrow">At the aircraft</h2>
          {siteLines.map((line, i) => (
            <p key={i} className="covered-text">
              {line}
            </p>
          ))}
        </section>
      )}
      {job.registry && (
        <section className="panel covered-note registry-note" aria-label="FAA registry">
          <h2 className="eyebrow">FAA registry</h2>
          <p className="covered-text">{job.registry.line}</p>
          {job.registry.note && <p className="meta">{job.registry.note}</p>}
        </section>
      )}
      {references.length > 0 && (
        <details className="panel covered-note references">
          <summary className="eyebrow">FAA references</summary>
          <ul className="ref-list">
            {references.map((reference) => (
              <li key={`${reference.label}-${reference.url}`}>
                {isHttpsAddress(reference.url) ? (
                  <button
                    type="button"
                    className="link-button"
                    onClick={() => void openServiceAddress(reference.url)}
                  >
                    {reference.label}
                  </button>
                ) : (
                  <span>{reference.label}</span>
                )}
                {reference.note && <span className="meta"> {reference.note}</span>}
              </li>
            ))}
          </ul>
          {job.referencesNote && <p className="meta">{job.referencesNote}</p>}
        </details>
      )}
    </>
  );
}
