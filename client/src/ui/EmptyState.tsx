import type { ReactNode } from 'react';
import type { IconName } from './icons';
import { Icon } from './Icon';

export interface EmptyStateProps {
  icon: IconName;
  title: ReactNode;
  children?: ReactNode;
}

export function EmptyState({ icon, title, children }: EmptyStateProps) {
  return (
    <div className="empty">
      <div className="empty-icon">
        <Icon name={icon} size={28} />
      </div>
      <p className="wordmark">{title}</p>
      {children}
    </div>
  );
}
