import type { ReactNode } from 'react';
import type { IconName } from './icons';
import { Icon } from './Icon';

export interface EmptyStateProps {
  icon: IconName;
  title: ReactNode;
  children?: ReactNode;
  /** Controls under the words, outside the alert when the words are one. */
  actions?: ReactNode;
  /** The title and the words are read out at once as an alert (a failure in place of a screen). */
  alert?: boolean;
}

export function EmptyState({ icon, title, children, actions, alert = false }: EmptyStateProps) {
  return (
    <div className="empty">
      <div className="empty-icon">
        <Icon name={icon} size={28} />
      </div>
      <div role={alert ? 'alert' : undefined}>
        <p className="wordmark">{title}</p>
        {children}
      </div>
      {actions}
    </div>
  );
}
