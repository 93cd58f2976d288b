import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { APP_VERSION } from './core/deployment';

function Placeholder() {
  return <main>Quorvel {APP_VERSION}</main>;
}

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <Placeholder />
    </StrictMode>,
  );
}
