// The configuration page: every outside service the system depends on with its state and set-up,
// the steps the desk can run from here, the installed app builds against the oldest allowed one,
// and the messages that gave up, each with a retry. Reloads on focus and after every step.
import { actionControl } from '../../ui/actionControl';
import { useCallback, type ReactNode } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { formatDateTime } from '../../ui/format/time';
import { counted } from '../business/figureTexts';
import { DeskHead } from '../DeskHead';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine, useDeskAction, type DeskNotice } from '../useDeskAction';
import type { DeskSectionKey } from '../sections';
import { useDeskLoad } from '../useDeskLoad';
import { lineStep, NOT_REVIVED, PAGE_STEPS, REVIVED, type ConfigStep } from './configSteps';
import { PhoneAlertSetup } from './PhoneAlertSetup';
import { SystemLinePanel } from './systemLines';
import type { ConfigLine, DeskConfigData, InstalledBuild } from '../../core/api/records/deskConfig';

export interface DeskConfigurationPageProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpenJob: (id: string) => void;
}

/** The notice of the action whose key `at` accepts, beside its row. */
function NoticeLine({ notice, at }: { notice: DeskNotice | null; at: (key: string) => boolean }) {
  return <DeskNoticeLine notice={notice && at(notice.at ?? '') ? notice : null} />;
}

function Summary({ summary }: { summary: DeskConfigData['summary'] }) {
  if (summary.broken > 0)
    return (
      <p className="desk-warning">
        <b>{`${summary.broken} of ${summary.total} not working.`}</b> Stop trusting those channels and pick up
        the phone.
      </p>
    );
  if (summary.working < summary.total) {
    const toDo = summary.toDo > 0 ? `, ${summary.toDo} still to set up` : '';
    const off = summary.onPurpose > 0 ? `, ${summary.onPurpose} off on purpose` : '';
    return (
      <p className="desk-callout">
        <b>{`${summary.working} of ${summary.total} working${toDo}${off}.`}</b> Nothing is broken. Each line
        below that is not on says how to turn it on.
      </p>
    );
  }
  return <p className="desk-ok">Everything is configured and working.</p>;
}

function LineSetupBlock({ line }: { line: ConfigLine }) {
  const setup = line.setup;
  if (!setup) return null;
  return (
    <div className="config-setup">
      {setup.onPurpose && (
        <p>
          <b>Off on purpose.</b> {setup.onPurpose}
        </p>
      )}
      {setup.waitsOn && (
        <p>
          <b>Waits on:</b> {setup.waitsOn}
        </p>
      )}
      {setup.steps.length > 0 && (
        <details open={!setup.onPurpose && !setup.waitsOn}>
          <summary>{setup.onPurpose ? 'If you decide to turn it on' : 'How to turn it on'}</summary>
          <ol>
            {setup.steps.map((step, i) => (
              <li key={i}>{step}</li>
            ))}
          </ol>
        </details>
      )}
    </div>
  );
}

/** The sentence on installed builds: the oldest allowed one and how many devices are below it. */
function buildsLine(builds: readonly InstalledBuild[], minimumVersion: string): ReactNode {
  if (!minimumVersion)
    return 'No oldest-build line is drawn (CLIENT_MIN_VERSION), so every build is trusted with everything.';
  const below = builds.filter((b) => b.stale).reduce((sum, b) => sum + b.devices, 0);
  return (
    <>
      {'Builds older than '}
      <b>{minimumVersion}</b>
      {' (CLIENT_MIN_VERSION) can read but cannot accept, close out, correct or cancel'}
      {below > 0 && `, ${counted(below, 'device')} below it right now`}
      {'.'}
    </>
  );
}

function InstalledBuilds({ data }: { data: DeskConfigData }) {
  return (
    <section className="desk-panel">
      <h2 className="desk-panel-head">Installed apps</h2>
      <p className="meta">
        {
          'Signed-in app builds used in the last 30 days. The only way to tell whether an update reached anybody. '
        }
        {buildsLine(data.builds, data.minimumVersion)}
      </p>
      {data.builds.length === 0 ? (
        <p className="desk-empty">No app has been used in that time.</p>
      ) : (
        <ul className="desk-list">
          {data.builds.map((build, i) => (
            <li key={i} className="desk-list-row">
              <span className="grow">
                {`${build.platform ?? 'Unknown platform'} · ${build.version ?? 'from before builds reported a version'}`}
                {build.stale && <span className="urgent-text"> · refused irreversible operations</span>}
              </span>
              <span className="desk-figure">{counted(build.devices, 'device')}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

export function DeskConfigurationPage({ api, owner, onGo, onOpenJob }: DeskConfigurationPageProps) {
  const fetch = useCallback(() => api.deskConfig(), [api]);
  const { data, error, reload } = useDeskLoad(fetch, {
    what: 'Configuration',
    reloadOnFocus: true,
  });
  const { busy, notice, run } = useDeskAction(reload);

  const runStep = (key: string, step: ConfigStep) =>
    void run(
      key,
      () => api.runConfigStep(step.step),
      (result) => ({ text: result.message, tone: result.ok ? 'good' : 'bad' }),
    );

  const retry = (id: string) =>
    void run(
      `retry:${id}`,
      () => api.retryMessage(id),
      ({ revived }) => ({ text: revived ? REVIVED : NOT_REVIVED, tone: revived ? 'good' : 'bad' }),
    );

  const stepButton = (key: string, step: ConfigStep, alsoDisabled = false) => (
    <>
      <div className="config-step">
        <button
          type="button"
          className="secondary small"
          disabled={alsoDisabled}
          {...actionControl(busy !== null)}
          onClick={() => runStep(key, step)}
        >
          {busy === key ? step.running : step.button}
        </button>
      </div>
      <NoticeLine notice={notice} at={(k) => k === key} />
    </>
  );

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="config" owner={owner} onGo={onGo} />
      <p className="meta">
        Every third party this app depends on, and what it is doing right now. Nothing here is probed: each
        line is evidence from real work, so a queue that is not draining is what proves email is broken.
      </p>
      <PhoneAlertSetup
        api={api}
        onOpenJob={onOpenJob}
        testButtons={(checking) => (
          <>
            {stepButton('push', PAGE_STEPS.push, checking)}
            {stepButton('push-review', PAGE_STEPS.pushReview)}
          </>
        )}
      />
      <OutcomeLine text={error} className="banner-offline" />
      {!data && !error && <p className="lede">Loading configuration…</p>}
      {data && (
        <>
          <Summary summary={data.summary} />
          <ul className="config-lines">
            {data.lines.map((line) => {
              const step = lineStep(line.key, line.state);
              return (
                <SystemLinePanel key={line.key} line={line}>
                  <LineSetupBlock line={line} />
                  {step && stepButton(line.key, step)}
                </SystemLinePanel>
              );
            })}
          </ul>
          <section className="desk-panel">
            <p className="meta">Queued email is retried on a schedule. This runs the drain immediately.</p>
            {stepButton('drain', PAGE_STEPS.drain)}
          </section>
          <InstalledBuilds data={data} />
          {data.deadLetters.length > 0 && (
            <section className="desk-panel urgent">
              <h2 className="desk-panel-head urgent">Messages that gave up</h2>
              <p className="meta">
                These were retried until the schedule stopped trying. Each one is somebody who was not told
                something. Fix whatever broke, then retry, or contact them directly.
              </p>
              <NoticeLine notice={notice} at={(k) => k.startsWith('retry:')} />
              <ul className="desk-list">
                {data.deadLetters.map((letter) => (
                  <li key={letter.id} className="desk-list-row">
                    <span className="grow">
                      <b className="block">{letter.subject}</b>
                      <span className="meta block">
                        {`${letter.kind} · ${letter.recipient} · ${letter.attempts} attempts · ${formatDateTime(letter.createdAt)}`}
                      </span>
                      {letter.lastError && (
                        <span className="urgent-text block small-text">{letter.lastError}</span>
                      )}
                    </span>
                    <button
                      type="button"
                      className="secondary small"
                      {...actionControl(busy !== null)}
                      onClick={() => retry(letter.id)}
                    >
                      {busy === `retry:${letter.id}` ? 'Retrying…' : 'Retry'}
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          )}
        </>
      )}
      <p className="meta">
        Set these in your host's environment and redeploy. See DEPLOY.md. Values are never shown here: this
        page reports whether a thing works, not what its key is.
      </p>
    </main>
  );
}
