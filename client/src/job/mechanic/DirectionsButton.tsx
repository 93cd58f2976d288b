// A control that opens driving directions in a maps app: at once when the device has one, else
// from a sheet of the apps it has.
import { useState } from 'react';
import {
  directionsChoicesHere,
  openDirections,
  type DirectionsPlace,
  type MapsAppChoice,
} from '../../core/device/directions';
import { Dialog } from '../../ui/Dialog';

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
  return (
    <Dialog title="Open directions in" onClose={onClose} className="maps-choice">
      {choices.map((choice) => (
        <button key={choice.app} type="button" onClick={() => onChoose(choice)}>
          {choice.label}
        </button>
      ))}
      <button type="button" className="link-button" onClick={onClose}>
        Cancel
      </button>
    </Dialog>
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
