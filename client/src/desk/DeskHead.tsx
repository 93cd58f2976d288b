// The head of every desk page: the drawer menu of the desk's sections, the page title and the row
// of section tabs.
import { useId, useState } from 'react';
import { Dialog } from '../ui/Dialog';
import { HomeHeader } from '../ui/HomeHeader';
import { Icon } from '../ui/Icon';
import { DESK_TITLE, deskTitle, visibleSections, type DeskSectionKey } from './sections';

export interface DeskNavProps {
  active: string;
  owner: boolean;
  onGo: (key: DeskSectionKey) => void;
}

/**
 * The desk's sections as buttons, the one shown marked as the current page: the row of tabs under
 * the title and the drawer's list are this one list in two looks.
 */
function DeskSectionButtons({
  active,
  owner,
  onGo,
  look,
  onPicked,
}: DeskNavProps & { look: 'tab' | 'drawer'; onPicked?: () => void }) {
  const itemClass = look === 'tab' ? 'desk-tab' : 'drawer-item';
  return visibleSections(owner).map((section) => {
    const on = section.key === active;
    return (
      <button
        key={section.key}
        type="button"
        className={on ? `${itemClass} on` : itemClass}
        aria-current={on ? 'page' : undefined}
        onClick={() => {
          onPicked?.();
          if (!on) onGo(section.key);
        }}
      >
        {look === 'tab' ? (
          section.label
        ) : (
          <>
            <span>{section.label}</span>
            <Icon name="chevronRight" size={18} />
          </>
        )}
      </button>
    );
  });
}

export function DeskTabBar(props: DeskNavProps) {
  return (
    <nav className="desk-nav" aria-label={DESK_TITLE}>
      <DeskSectionButtons {...props} look="tab" />
    </nav>
  );
}

function DeskDrawer({ active, owner, onGo, onClose }: DeskNavProps & { onClose: () => void }) {
  const titleId = useId();
  // Opened, the drawer has the focus on the section shown; closed, it gives it back to the menu.
  return (
    <Dialog
      kind="drawer"
      labelledBy={titleId}
      onClose={onClose}
      initialFocus={(box) => box.querySelector<HTMLElement>('[aria-current="page"]')}
    >
      <p id={titleId} className="drawer-title">
        {DESK_TITLE}
      </p>
      <nav className="drawer-items" aria-label={DESK_TITLE}>
        <DeskSectionButtons active={active} owner={owner} onGo={onGo} look="drawer" onPicked={onClose} />
      </nav>
    </Dialog>
  );
}

export function DeskHead({ active, owner, onGo }: DeskNavProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <div className="desk-head">
        <button
          type="button"
          className="menu-button"
          aria-label="Desk menu"
          aria-expanded={open}
          onClick={() => setOpen(true)}
        >
          <Icon name="queue" size={24} />
        </button>
        <HomeHeader title={deskTitle(active, owner)} />
      </div>
      <DeskTabBar active={active} owner={owner} onGo={onGo} />
      {open && <DeskDrawer active={active} owner={owner} onGo={onGo} onClose={() => setOpen(false)} />}
    </>
  );
}
