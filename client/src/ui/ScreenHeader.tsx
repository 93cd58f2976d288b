import type { ReactNode } from 'react';
import { Icon } from './Icon';

export interface ScreenHeaderProps {
  title: ReactNode;
  onBack?: () => void;
  backLabel?: string;
  right?: ReactNode;
}

export function ScreenHeader({ title, onBack, backLabel = 'Back', right }: ScreenHeaderProps) {
  return (
    <header className="screen-head">
      {onBack && (
        <button
          type="button"
          className="link back"
          aria-label={backLabel === 'Back' ? undefined : `Back to ${backLabel}`}
          onClick={onBack}
        >
          <Icon name="chevronLeft" size={22} />
          {backLabel}
        </button>
      )}
      <div className="bar">
        <h1 className="wordmark">{title}</h1>
        {right != null && <div className="bar-right">{right}</div>}
      </div>
    </header>
  );
}
