// The desk users' home page: the service's lines, the count tiles, the FAA re-check list, revenue,
// parts returns, fees to invoice, the job search, the open requests and the mechanic roster.
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine } from '../useDeskAction';
import { useCallback, useMemo, useState } from 'react';
import type { ApiClient } from '../../core/api/apiClient';
import { useConfirm } from '../../ui/Dialog';
import { MapPreview } from '../../ui/map/MapPreview';
import { DeskHead } from '../DeskHead';
import type { DeskSectionKey } from '../sections';
import type { FaaRecheckEntry, OverviewQuery, RosterEntry } from '../../core/api/records/desk';
import { FaaRecheck } from './FaaRecheck';
import { JobSearch } from './JobSearch';
import { OpenRequests } from './OpenRequests';
import { Roster, type RosterActions } from './Roster';
import { OwedFees, PartsReturns, Problems, RevenuePanel, Tiles } from './summaryPanels';
import { useOverview } from './useOverview';
import { ChoiceRow } from '../../ui/Field';

export interface DeskOverviewProps {
  api: ApiClient;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
  onOpen: (jobId: string) => void;
}

/** The query with `key` set to `value`, or without it when the value is undefined. */
function withMember<K extends keyof OverviewQuery>(
  query: OverviewQuery,
  key: K,
  value: OverviewQuery[K],
): OverviewQuery {
  const next = { ...query };
  if (value === undefined) delete next[key];
  else next[key] = value;
  return next;
}

const decidedName = (entry: RosterEntry) => entry.verifiedName || entry.fullName;

function MapPreviewSwitch() {
  const [on, setOn] = useState(false);
  return (
    <section className="desk-panel">
      <ChoiceRow className="switch-row">
        <span className="grow">
          <b>Customer map preview</b>
          <span className="meta block">
            The street map an operator sees while their mechanic drives in, with a pretend mechanic, so you
            can check how it looks and works. Nothing real is shown or saved.
          </span>
        </span>
        <input
          type="checkbox"
          role="switch"
          className="switch"
          checked={on}
          onChange={(e) => setOn(e.target.checked)}
        />
      </ChoiceRow>
      {on && <MapPreview />}
    </section>
  );
}

export function DeskOverview({ api, owner, onGo, onOpen }: DeskOverviewProps) {
  const [query, setQuery] = useState<OverviewQuery>({});
  const { data, error, notice, busy, runDeskAction } = useOverview(api, query);
  const { ask, dialog } = useConfirm();
  const change = useCallback(
    <K extends keyof OverviewQuery>(key: K, value: OverviewQuery[K], drop: (keyof OverviewQuery)[] = []) => {
      setQuery((current) => {
        let next = withMember(current, key, value);
        for (const member of drop) next = withMember(next, member, undefined);
        return next;
      });
    },
    [],
  );

  const actions: RosterActions = useMemo(
    () => ({
      busy,
      verify: (entry) =>
        void runDeskAction(
          `decide:verify:${entry.id}`,
          () => api.decideMechanic(entry.id, 'VERIFIED'),
          `${decidedName(entry)} is approved and can take work.`,
        ),
      reject: (entry) => {
        const name = decidedName(entry);
        void ask({
          title: `Reject ${name}? They will not be able to accept work.`,
          confirm: 'Reject mechanic',
          danger: true,
        }).then((yes) => {
          if (!yes) return;
          void runDeskAction(
            `decide:reject:${entry.id}`,
            () => api.decideMechanic(entry.id, 'REJECTED'),
            `${name} was rejected.`,
          );
        });
      },
      checkCertificate: (entry) =>
        void runDeskAction(
          `cert:${entry.id}`,
          () => api.checkCertificate(entry.id),
          `Certificate check run for ${entry.fullName}.`,
        ),
      handCheck: (entry, outcome) =>
        void runDeskAction(
          `hand:${outcome}:${entry.id}`,
          () => api.recordCertificateHandCheck(entry.id, outcome),
          outcome === 'match'
            ? `Recorded: the FAA returns ${entry.fullName} for that certificate.`
            : `Recorded: the FAA does not return ${entry.fullName} for that certificate.`,
        ),
      suspend: (entry, reason) =>
        runDeskAction(
          `suspend:${entry.id}`,
          () => api.setSuspension(entry.id, true, reason),
          `${entry.fullName} is suspended pending review.`,
        ),
      lift: (entry) =>
        void runDeskAction(
          `suspend:${entry.id}`,
          () => api.setSuspension(entry.id, false, ''),
          `${entry.fullName} can take work again.`,
        ),
    }),
    [api, ask, busy, runDeskAction],
  );

  const clearFlag = (entry: FaaRecheckEntry, note: string) =>
    void runDeskAction(
      `faa:${entry.id}`,
      () => api.clearFaaRecheck(entry.id, note),
      `${entry.name}: flag cleared.`,
    );

  return (
    <main className="shell wide with-tabs desk">
      <DeskHead active="overview" owner={owner} onGo={onGo} />
      <OutcomeLine text={error} className="banner-offline" />
      <DeskNoticeLine notice={notice} />
      {!data && !error && <p className="lede">Loading the desk…</p>}
      {data && (
        <>
          <Problems lines={data.status.lines} />
          <Tiles counts={data.counts} />
          {data.faaRecheck.length > 0 && (
            <FaaRecheck entries={data.faaRecheck} busy={busy} onClear={clearFlag} />
          )}
          {data.revenue && <RevenuePanel revenue={data.revenue} />}
          {data.partsReturns && data.partsReturns.length > 0 && (
            <PartsReturns entries={data.partsReturns} onOpen={onOpen} />
          )}
          {data.owed.rows.length > 0 && <OwedFees owed={data.owed} onOpen={onOpen} />}
          <JobSearch
            find={query.find}
            found={data.find}
            onFind={(text) => change('find', text)}
            onOpen={onOpen}
          />
          <OpenRequests
            queue={data.queue}
            paged={query.q !== undefined}
            onPage={(cursor) => change('q', cursor)}
            onOpen={onOpen}
          />
          <Roster
            roster={data.roster}
            search={query.search}
            paged={query.r !== undefined}
            actions={actions}
            onTab={(tab) => change('tab', tab, ['pendingOnly', 'r'])}
            onSearch={(text) => change('search', text, ['r'])}
            onPage={(cursor) => change('r', cursor)}
          />
          <MapPreviewSwitch />
        </>
      )}
      {dialog}
    </main>
  );
}
