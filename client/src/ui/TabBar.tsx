import type { IconName } from './icons';
import { Icon } from './Icon';

export interface Tab<K extends string = string> {
  key: K;
  label: string;
  icon?: IconName;
}

export interface TabBarProps<K extends string = string> {
  tabs: readonly Tab<K>[];
  active: K;
  onSelect: (key: K) => void;
}

export function TabBar<K extends string>({ tabs, active, onSelect }: TabBarProps<K>) {
  return (
    <nav className="tabbar" aria-label="Sections">
      {tabs.map((tab) => {
        const isActive = tab.key === active;
        return (
          <button
            key={tab.key}
            type="button"
            className={isActive ? 'tab active' : 'tab'}
            aria-current={isActive ? 'page' : undefined}
            onClick={() => onSelect(tab.key)}
          >
            {tab.icon && <Icon name={tab.icon} size={22} />}
            <span>{tab.label}</span>
          </button>
        );
      })}
    </nav>
  );
}
