// The net under the frame and under each screen: a render that throws (an answer of a shape the
// screen did not expect, a fault of our own) shows a readable error with a way back and a retry in
// place of that part alone, instead of blanking the whole app; a screen whose chunk could not be
// fetched is fetched again by the retry. The error goes to the program's log
// (the console, which the desktop shell writes to its own output).
import { Component, Fragment, type ErrorInfo, type ReactNode } from 'react';
import { CONTACT_DISPATCH_SUFFIX } from '../core/api/apiError';
import { EmptyState } from './EmptyState';
import { retryFailedChunks } from './retryingLazy';

export const SCREEN_FAILED_TITLE = 'This screen could not be shown.';
export const APP_FAILED_TITLE = 'Quorvel could not be shown.';
export const FAILED_TEXT = `Something went wrong. Try again. ${CONTACT_DISPATCH_SUFFIX}`;

export interface ErrorBoundaryProps {
  children: ReactNode;
  /** What failed, for the log and the title: one screen, or the whole app. */
  scope?: 'screen' | 'app';
  /** The way back (the view before this one); without it, "Start over" loads the app again. */
  onBack?: () => void;
}

interface ErrorBoundaryState {
  failed: boolean;
  /** Counts the retries; a retry mounts the children afresh, so they load again. */
  attempt: number;
}

export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  state: ErrorBoundaryState = { failed: false, attempt: 0 };

  static getDerivedStateFromError(): Partial<ErrorBoundaryState> {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(
      `Quorvel: ${this.props.scope === 'app' ? 'the app' : 'a screen'} failed to render`,
      error,
      info.componentStack,
    );
  }

  /** A retry was pressed: its button is gone, so the focus goes to the heading of what replaced it. */
  private retried = false;

  /** Mounts the children afresh; a chunk whose fetch failed is fetched again. */
  private retry = () => {
    retryFailedChunks();
    this.retried = true;
    this.setState(({ attempt }) => ({ failed: false, attempt: attempt + 1 }));
  };

  componentDidUpdate(): void {
    if (!this.retried || this.state.failed) return;
    this.retried = false;
    const active = document.activeElement;
    if (active !== null && active !== document.body && active.isConnected) return;
    const target =
      document.querySelector<HTMLElement>('main h1') ?? document.querySelector<HTMLElement>('main');
    if (!target) return;
    if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
    target.focus();
  }

  render(): ReactNode {
    const { children, scope = 'screen', onBack } = this.props;
    if (!this.state.failed) return <Fragment key={this.state.attempt}>{children}</Fragment>;
    return (
      <main className="shell with-tabs roomy">
        <EmptyState
          icon="alert"
          title={scope === 'app' ? APP_FAILED_TITLE : SCREEN_FAILED_TITLE}
          alert
          actions={
            <div className="actions centered">
              <button type="button" onClick={this.retry}>
                Try again
              </button>
              <button
                type="button"
                className="secondary"
                onClick={onBack ?? (() => window.location.reload())}
              >
                {onBack ? 'Back' : 'Start over'}
              </button>
            </div>
          }
        >
          <p>{FAILED_TEXT}</p>
        </EmptyState>
      </main>
    );
  }
}
