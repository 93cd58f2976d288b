// The account area as the app frame mounts it (loaded on demand): the frame's callbacks turned
// into the hub's.
import type { FrameCallbacks } from '../core/navigation/frame';
import { chooseTab, openDesk, push } from '../core/navigation/views';
import { SettingsHub } from './SettingsHub';
import { isSettingsPage } from '../ui/format/settingsTexts';

export default function SettingsScreen({ frame, page }: { frame: FrameCallbacks; page: string | null }) {
  const { setStack } = frame;
  return (
    <SettingsHub
      api={frame.api}
      me={frame.me}
      onMeChanged={frame.setMe}
      onOpenJob={(id) => setStack((s) => push(s, { kind: 'job', id }))}
      onOpenDesk={(section) => setStack(() => openDesk(section))}
      onOpenLedger={(which) => setStack((s) => push(s, { kind: 'ledger', which }))}
      onOpenHowItWorks={() => setStack((s) => push(s, { kind: 'howto' }))}
      page={page !== null && isSettingsPage(page) ? page : null}
      onOpenPage={(next) => setStack((s) => push(s, { kind: 'settings', page: next }))}
      onOpenTab={(tab) =>
        setStack((s) => (tab === 'aircraft' ? push(s, { kind: 'aircraft' }) : chooseTab(tab)))
      }
      onBack={frame.pop}
    />
  );
}
