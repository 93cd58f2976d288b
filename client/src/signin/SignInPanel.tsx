import type { ReactNode } from 'react';

export interface SignInPanelProps {
  eyebrow: string;
  heading: string;
  lede?: ReactNode;
  mark?: ReactNode;
  children: ReactNode;
}

/** The frame every signed-out page shares: eyebrow, wordmark heading, lead line, then the page. */
export function SignInPanel({ eyebrow, heading, lede, mark, children }: SignInPanelProps) {
  return (
    <main className="signin">
      <section className="signin-panel">
        {mark}
        <p className="eyebrow" data-screen-name>
          {eyebrow}
        </p>
        <h1 className="wordmark">{heading}</h1>
        {lede != null && <p className="signin-lede">{lede}</p>}
        {children}
      </section>
    </main>
  );
}
