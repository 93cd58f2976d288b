// The account area: the settings menu (the Account tab) and, as a view of its own, one settings
// page under a header with a way back.
import { Suspense, type ReactNode } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import type { Me } from '../core/api/records/account';
import { isPhone } from '../core/device/platform';
import { openExternal } from '../core/device/openExternal';
import type { HomeTab } from '../core/navigation/views';
import { HelpAndFaq, SetupChecklist, SetupRow } from '../help/lazy';
import { Icon } from '../ui/Icon';
import { ScreenHeader } from '../ui/ScreenHeader';
import { AppearanceSettings } from './AppearanceSettings';
import { AppLockSettings } from './AppLockSettings';
import { BlockedPeople } from './BlockedPeople';
import { ConfirmEmailNotice } from './ConfirmEmailNotice';
import { DeleteAccountSection } from './DeleteAccountSection';
import { isMoneyPage, MONEY_PAGES } from './moneyPages';
import { menuGroups, whoIs, type MenuGroupData, type MenuRowData, type MenuTarget } from './menuGroups';
import { PasswordReset } from './PasswordReset';
import { ProfileSettings, ProfileVisibility } from './ProfileSettings';
import { httpsAddress } from '../core/device/safeAddresses';
import {
  ONE_SECTION_PAGES,
  roleLabel,
  SETTINGS_PAGE_TITLES,
  type SettingsPage,
} from '../ui/format/settingsTexts';
import { SignedInDevices } from './SignedInDevices';
import { TwoStepSettings } from './TwoStepSettings';
import { VersionRow } from './VersionRow';
import { AlertsSettings } from './work-settings/AlertsSettings';
import { AvailabilitySettings } from './work-settings/AvailabilitySettings';
import { InsuranceSettings } from './work-settings/InsuranceSettings';
import { JobAlertsSettings } from './work-settings/JobAlertsSettings';
import { RatingsSettings } from './work-settings/RatingsSettings';
import { WorkPage } from './work-settings/WorkPage';
import './settings.css';

export type LedgerKind = 'earnings' | 'spend';

export interface SettingsHubProps {
  api: ApiClient;
  me: Me | null;
  onMeChanged: (me: Me) => void;
  onOpenJob: (jobId: string) => void;
  onOpenDesk: (section: string) => void;
  onOpenLedger: (which: LedgerKind) => void;
  onOpenHowItWorks: () => void;
  page: SettingsPage | null;
  onOpenPage: (page: SettingsPage) => void;
  onOpenTab: (tab: HomeTab | 'aircraft') => void;
  onBack: () => void;
}

/** Opens one of the service's own pages, and only over https. */
function openSitePage(api: ApiClient, path: string): void {
  const address = httpsAddress(api.siteOrigin + path);
  if (address) void openExternal(address).catch(() => undefined);
}

function MenuRow({ row, onOpen }: { row: MenuRowData; onOpen: (target: MenuTarget) => void }) {
  return (
    <li>
      <button type="button" className="menu-row" onClick={() => onOpen(row.open)}>
        <Icon name={row.icon} size={22} className="menu-icon" />
        <span className="menu-text">
          <span className="menu-label">{row.label}</span>
          {row.caption !== undefined && <span className="menu-caption">{row.caption}</span>}
        </span>
        {row.badge && <span className={`menu-badge ${row.badge.tone}`}>{row.badge.text}</span>}
        <Icon name="chevronRight" size={18} className="menu-chevron" />
      </button>
    </li>
  );
}

function MenuGroup({ group, onOpen }: { group: MenuGroupData; onOpen: (target: MenuTarget) => void }) {
  return (
    <section className="menu-group" aria-labelledby={`menu-${group.title}`}>
      <h2 id={`menu-${group.title}`}>{group.title}</h2>
      <ul>
        {group.rows.map((row) => (
          <MenuRow key={row.label} row={row} onOpen={onOpen} />
        ))}
      </ul>
    </section>
  );
}

function SettingsMenu(props: SettingsHubProps) {
  const { api, me } = props;
  function open(target: MenuTarget) {
    if ('page' in target) props.onOpenPage(target.page);
    else if ('tab' in target) props.onOpenTab(target.tab);
    else if ('desk' in target) props.onOpenDesk(target.desk);
    else if ('howto' in target) props.onOpenHowItWorks();
    else openSitePage(api, target.site);
  }
  // The token goes whatever the service answers, and the frame goes to the sign-in page.
  function logOut() {
    void api.signOut().catch(() => undefined);
  }
  return (
    <main className="shell with-tabs roomy settings-menu">
      <ScreenHeader title="Settings" />
      {me && (
        <p className="settings-who">
          {`${me.user.email} · `}
          <strong>{roleLabel(me.user.role)}</strong>
        </p>
      )}
      {me && me.user.emailConfirmed === false && <ConfirmEmailNotice api={api} me={me} />}
      {me && !whoIs(me).desk && (
        <Suspense fallback={null}>
          <SetupRow
            api={api}
            me={me}
            onMeChanged={props.onMeChanged}
            onOpen={() => props.onOpenPage('setup')}
            onOpenJob={props.onOpenJob}
          />
        </Suspense>
      )}
      {menuGroups(me).map((group) => (
        <MenuGroup key={group.title} group={group} onOpen={open} />
      ))}
      <div className="settings-signout">
        <button type="button" className="secondary" onClick={logOut}>
          Log out
        </button>
      </div>
      <VersionRow />
    </main>
  );
}

function pageContent(page: SettingsPage, props: SettingsHubProps): ReactNode {
  const { api, me, onMeChanged } = props;
  const who = whoIs(me);
  if (isMoneyPage(page)) {
    const { Page, shownTo } = MONEY_PAGES[page];
    return (
      me &&
      shownTo(who) && <Page api={api} me={me} onMeChanged={onMeChanged} onOpenLedger={props.onOpenLedger} />
    );
  }
  switch (page) {
    case 'profile':
      return (
        me && (
          <>
            <ProfileSettings api={api} me={me} onMeChanged={onMeChanged} />
            {who.mechanic && <ProfileVisibility api={api} me={me} onMeChanged={onMeChanged} />}
          </>
        )
      );
    case 'security':
      return (
        <>
          {me && <PasswordReset api={api} email={me.user.email} />}
          {me && <TwoStepSettings api={api} />}
          {isPhone() && <AppLockSettings />}
          <SignedInDevices api={api} />
        </>
      );
    case 'appearance':
      return <AppearanceSettings />;
    case 'blocked':
      return me && <BlockedPeople api={api} />;
    case 'delete':
      return <DeleteAccountSection api={api} />;
    case 'availability':
      return me && who.mechanic && <AvailabilitySettings api={api} me={me} onMeChanged={onMeChanged} />;
    case 'jobalerts':
      return who.mechanic && <JobAlertsSettings api={api} onOpenJob={props.onOpenJob} />;
    case 'work':
      return who.mechanic && <WorkPage api={api} me={me} onMeChanged={onMeChanged} />;
    case 'ratings':
      return who.mechanic && <RatingsSettings api={api} />;
    case 'insurance':
      return who.mechanic && <InsuranceSettings api={api} />;
    case 'alerts':
      return (
        !who.mechanic &&
        (who.operator || who.desk) && (
          <AlertsSettings api={api} onOpenJob={props.onOpenJob} forDesk={who.desk} />
        )
      );
    case 'setup':
      return (
        <Suspense fallback={<p className="lede">Loading…</p>}>
          <SetupChecklist
            api={api}
            me={me}
            onMeChanged={onMeChanged}
            onOpenPage={props.onOpenPage}
            onOpenJob={props.onOpenJob}
          />
        </Suspense>
      );
    case 'help':
      return (
        <Suspense fallback={<p className="lede">Loading…</p>}>
          <HelpAndFaq api={api} role={me?.user.role} />
        </Suspense>
      );
  }
}

export function SettingsHub(props: SettingsHubProps) {
  const { page } = props;
  if (page === null) return <SettingsMenu {...props} />;
  const oneSection = ONE_SECTION_PAGES.has(page) ? ' one-section' : '';
  return (
    <main className={`shell with-tabs roomy settings-page${oneSection}`}>
      <ScreenHeader title={SETTINGS_PAGE_TITLES[page]} onBack={props.onBack} backLabel="Settings" />
      {pageContent(page, props)}
    </main>
  );
}
