// A test page for the job's screens, built only by the browser-flow runner: the client's own view
// table over a stack that starts at one job, for an account signed in through the service. The
// address says who and which job: ?as=<e-mail>&job=<id>. The lists that open a job in the client
// are other screens; this page stands in for them and nothing else.
import '../../../src/ui/styles/index.css';
import { StrictMode, useState } from 'react';
import { createRoot } from 'react-dom/client';
import type { Me } from '../../../src/core/api/records/account';
import type { ApiClient } from '../../../src/core/api/apiClient';
import { appClient } from '../../../src/app/appClient';
import { screenFor } from '../../../src/app/viewScreens';
import { useScreenFocus } from '../../../src/app/screenFocus';
import { pop, push, topView, type View, type ViewStack } from '../../../src/core/navigation/views';
import { safeLocalStorage } from '../../../src/core/stores/safeStorage';
import { initTheme } from '../../../src/ui/theme';

const PASSWORD = 'Quorvel-demo-2026!';

function Frame({ api, me, first }: { api: ApiClient; me: Me; first: View }) {
  const [stack, setStack] = useState<ViewStack>([first]);
  // As the client's frame: a screen change puts the focus on the new screen's heading.
  useScreenFocus(JSON.stringify(topView(stack)));
  return screenFor(topView(stack), {
    api,
    me,
    accountCheck: { error: null, retrying: false, retry: () => undefined },
    pop: () => setStack(pop),
    push: (view) => setStack((s) => push(s, view)),
    reset: setStack,
    openJob: (id) => setStack((s) => push(s, { kind: 'job', id })),
    onPosted: () => undefined,
    setMe: () => undefined,
  });
}

async function start(): Promise<void> {
  const query = new URLSearchParams(location.search);
  const api = appClient(safeLocalStorage());
  // Always a fresh sign-in: a token left by an earlier flow belongs to a service since reset.
  await api.signIn(query.get('as') ?? '', PASSWORD, 'Browser flow');
  const me = await api.me();
  initTheme();
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <Frame api={api} me={me} first={{ kind: 'job', id: query.get('job') ?? '' }} />
    </StrictMode>,
  );
}

void start();
