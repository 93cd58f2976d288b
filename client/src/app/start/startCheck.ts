// The page's start check: a small script that index.html runs before anything is drawn, ahead of
// the client's own script. It marks the theme (so the first picture is drawn in the user's look),
// and marks a start with a session (a token is stored), which hides the sign-in page drawn into
// index.html at build time (see firstPicture.tsx): a returning user never sees it.
import { TOKEN_KEY, THEME_KEY } from '../../core/stores/storageKeys';
import { themeFrom } from '../../ui/theme';
import { SIGNED_IN_START } from './firstPictureMarks';

/**
 * The check itself. Self-contained, names nothing from outside (its text is the script): storage
 * that is missing or throws counts as no session and no stored look, as the client reads it.
 */
export function markStart(tokenKey: string, themeKey: string, signedInMark: string, theme: typeof themeFrom) {
  let token: string | null = null;
  let stored: string | null = null;
  try {
    // It runs alone, before the client's safe storage helpers exist; it reads as they do.
    // eslint-disable-next-line no-restricted-properties
    const storage = window.localStorage;
    token = storage.getItem(tokenKey);
    stored = storage.getItem(themeKey);
  } catch {
    // No storage: signed out, the system's look.
  }
  let systemLight = false;
  try {
    systemLight = window.matchMedia('(prefers-color-scheme: light)').matches;
  } catch {
    // No media queries: the dark look, as the client falls back to.
  }
  const root = document.documentElement;
  root.dataset.theme = theme(stored, systemLight);
  if (token !== null) root.dataset.start = signedInMark;
}

/** The script's text: the check, called with the client's storage keys and its theme rule. */
export function startCheckScript(): string {
  const args = [JSON.stringify(TOKEN_KEY), JSON.stringify(THEME_KEY), JSON.stringify(SIGNED_IN_START)];
  return `(${markStart.toString()})(${args.join(', ')}, ${themeFrom.toString()});\n`;
}
