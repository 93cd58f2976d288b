// The account area as the app frame mounts it (loaded on demand): the frame's callbacks turned
// into the hub's.
import type { FrameCallbacks } from '../core/navigation/frame';
import { chooseTab, openDesk } from '../core/navigation/views';
import { SettingsHub } from './SettingsHub';
import { isSettingsPage } from '../ui/format/settingsTexts';

export default function SettingsScreen({ frame, page }: { frame: FrameCallbacks; page: string | null }) {
  const { push, reset } = frame;
  return (
    <SettingsHub
      api={frame.api}
      me={frame.me}
      onMeChanged={frame.setMe}
      onOpenJob={frame.openJob}
      onOpenDesk={(section) => reset(openDesk(section))}
      onOpenLedger={(which) => push({ kind: 'ledger', which })}
      onOpenHowItWorks={() => push({ kind: 'howto' })}
      page={page !== null && isSettingsPage(page) ? page : null}
      onOpenPage={(next) => push({ kind: 'settings', page: next })}
      onOpenTab={(tab) => (tab === 'aircraft' ? push({ kind: 'aircraft' }) : reset(chooseTab(tab)))}
      onBack={frame.pop}
    />
  );
}
