// The pages of a signed-out user: sign in, the operator's sign-up, the mechanic's application and
// the forgotten password.
import { Suspense } from 'react';
import type { ApiClient } from '../core/api/apiClient';
import { HowYouEarnLink } from '../help/lazy';
import { ForgotPassword } from '../signin/ForgotPassword';
import { MechanicApplication } from '../signin/MechanicApplication';
import { OperatorSignUp } from '../signin/OperatorSignUp';
import { SignInScreen } from '../signin/SignInScreen';
import { SESSION_ENDED_TEXT } from '../signin/texts';
import type { SignedOutPage } from './useSession';

export interface SignedOutPagesProps {
  api: ApiClient;
  page: SignedOutPage;
  onPage: (page: SignedOutPage) => void;
  /** A finished sign-in or sign-up; false when it left no token behind. */
  onDone: () => boolean;
  /** The last session was ended by the service. */
  sessionEnded: boolean;
}

export function SignedOutPages({ api, page, onPage, onDone, sessionEnded }: SignedOutPagesProps) {
  const toSignIn = () => onPage('signin');
  switch (page) {
    case 'signup':
      return <OperatorSignUp api={api} onDone={onDone} onBack={toSignIn} onApply={() => onPage('apply')} />;
    case 'apply':
      return (
        <MechanicApplication
          api={api}
          onDone={onDone}
          onBack={toSignIn}
          earningsLink={
            <Suspense fallback={null}>
              <HowYouEarnLink api={api} />
            </Suspense>
          }
        />
      );
    case 'forgot':
      return <ForgotPassword api={api} onBack={toSignIn} />;
    default:
      return (
        <SignInScreen
          api={api}
          onSignedIn={onDone}
          onSignUp={() => onPage('signup')}
          onApply={() => onPage('apply')}
          onForgot={() => onPage('forgot')}
          notice={sessionEnded ? SESSION_ENDED_TEXT : null}
        />
      );
  }
}
