import type { ReactNode } from 'react';
import { LogoMark } from './LogoMark';

export function HomeHeader({ title, right }: { title: ReactNode; right?: ReactNode }) {
  return (
    <header className="home-head">
      <div className="home-title">
        <LogoMark size={32} />
        <h1 className="wordmark">{title}</h1>
      </div>
      {right != null && <div className="bar-right">{right}</div>}
    </header>
  );
}
