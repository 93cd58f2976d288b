// The first picture, drawn at build time into index.html (see first-picture.ts beside vite's
// config): the page's root as the client first draws it for a signed-out start, which is the
// sign-in page, and the start check that hides it when a session is stored. The window shows it as
// soon as the page and its style sheet are in; the client's script then takes it over as it stands
// (boot.tsx). Runs in the build only, never in the page.
import { renderToString } from 'react-dom/server';
import { appClient } from '../appClient';
import { AppTree } from '../AppTree';

export { startCheckScript } from './startCheck';
export { unhandedFields } from './takeOver';

export function firstPictureMarkup(): string {
  return renderToString(<AppTree api={appClient(null)} />);
}
