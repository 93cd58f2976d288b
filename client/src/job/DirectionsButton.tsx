// A control that opens driving directions in a maps app: at once when the device has one, else
// from a sheet of the apps it has.
import '../ui/styles/families/sheet.css';
import { useEffect, useRef, useState } from 'react';
import {
  directionsChoicesHere,
  openDirections,
  type DirectionsPlace,
  type MapsAppChoice,
} from '../core/device/directions';

export interface DirectionsButtonProps {
  to: DirectionsPlace;
  label: string;
}

function MapsChoiceSheet({
  choices,
  onChoose,
  onClose,
}: {
  choices: MapsAppChoice[];
  onChoose: (choice: MapsAppChoice) => void;
  onClose: () => void;
}) {
  const first = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    first.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  return (
    <div
      className="sheet-backdrop"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="sheet maps-choice" role="dialog" aria-modal="true" aria-labelledby="maps-choice-head">
        <h2 id="maps-choice-head">Open directions in</h2>
        {choices.map((choice, index) => (
          <button
            key={choice.app}
            type="button"
            ref={index === 0 ? first : undefined}
            onClick={() => onChoose(choice)}
          >
            {choice.label}
          </button>
        ))}
        <button type="button" className="link-button" onClick={onClose}>
          Cancel
        </button>
      </div>
    </div>
  );
}

export function DirectionsButton({ to, label }: DirectionsButtonProps) {
  const [open, setOpen] = useState(false);
  const go = (choice: MapsAppChoice) => {
    setOpen(false);
    void openDirections(choice.app, to).catch(() => undefined);
  };
  const press = () => {
    const choices = directionsChoicesHere();
    if (choices.length === 1) go(choices[0]!);
    else setOpen(true);
  };
  return (
    <>
      <button type="button" className="secondary directions" onClick={press}>
        {label}
      </button>
      {open && (
        <MapsChoiceSheet choices={directionsChoicesHere()} onChoose={go} onClose={() => setOpen(false)} />
      )}
    </>
  );
}
