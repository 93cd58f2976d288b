// How the client looks on this device: the system's choice, light or dark, applied at once, and
// once the user has chosen, the look now in force said aloud (it follows the device's own setting
// while that is the choice).
import { useEffect, useState } from 'react';
import {
  chooseTheme,
  resolveTheme,
  themeChoice,
  THEME_EVENT,
  type ResolvedTheme,
  type Theme,
} from '../ui/theme';
import { APPEARANCE_LABELS } from '../ui/format/settingsTexts';
import { ChoiceRow } from '../ui/Field';

const ORDER: readonly Theme[] = ['system', 'light', 'dark'];

/** The line that says which look is in force after a choice. */
export function themeOnText(choice: Theme, theme: ResolvedTheme): string {
  const word = theme === 'dark' ? 'Dark' : 'Light';
  return choice === 'system' ? `${word} theme on, as this device is set.` : `${word} theme on.`;
}

export function AppearanceSettings() {
  const [choice, setChoice] = useState<Theme>(themeChoice);
  const [theme, setTheme] = useState<ResolvedTheme>(() => resolveTheme());
  const [chosen, setChosen] = useState(false);
  useEffect(() => {
    const follow = () => setTheme(resolveTheme());
    window.addEventListener(THEME_EVENT, follow);
    return () => window.removeEventListener(THEME_EVENT, follow);
  }, []);
  return (
    // The page's title names it; the choices need no heading or region of their own.
    <section className="section">
      <fieldset className="settings-choices">
        <legend>How the app looks on this device.</legend>
        {ORDER.map((option) => (
          <ChoiceRow key={option} className="choice">
            <input
              type="radio"
              name="appearance"
              value={option}
              checked={choice === option}
              onChange={() => {
                setChoice(option);
                chooseTheme(option);
                setTheme(resolveTheme(option));
                setChosen(true);
              }}
            />
            <span>
              <span className="choice-label">{APPEARANCE_LABELS[option]}</span>
              {option === 'system' && (
                <>
                  <br />
                  <span className="choice-hint">
                    Light or dark, as this device&apos;s own setting is, and it changes when that does.
                  </span>
                </>
              )}
            </span>
          </ChoiceRow>
        ))}
      </fieldset>
      {/* The page shows the look itself; the line is only read out. */}
      <p className="visually-hidden" role="status">
        {chosen ? themeOnText(choice, theme) : ''}
      </p>
    </section>
  );
}
