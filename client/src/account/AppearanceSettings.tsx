// How the client looks on this device: the system's choice, light or dark, applied at once.
import { useState } from 'react';
import { chooseTheme, themeChoice, type Theme } from '../ui/theme';
import { APPEARANCE_LABELS } from '../ui/format/settingsTexts';
import { ChoiceRow } from '../ui/Field';

const ORDER: readonly Theme[] = ['system', 'light', 'dark'];

export function AppearanceSettings() {
  const [choice, setChoice] = useState<Theme>(themeChoice);
  return (
    // The page's title names it; the choices need no heading or region of their own.
    <section className="section">
      <fieldset className="settings-choices">
        <legend>How the app looks on this device.</legend>
        {ORDER.map((theme) => (
          <ChoiceRow key={theme} className="choice">
            <input
              type="radio"
              name="appearance"
              value={theme}
              checked={choice === theme}
              onChange={() => {
                setChoice(theme);
                chooseTheme(theme);
              }}
            />
            <span>
              <span className="choice-label">{APPEARANCE_LABELS[theme]}</span>
              {theme === 'system' && (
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
    </section>
  );
}
