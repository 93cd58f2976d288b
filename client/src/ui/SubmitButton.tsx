import { actionControl } from './actionControl';

/** A form's submit button, which names what is going on while the request runs and keeps the focus. */
export function SubmitButton({
  busy,
  label,
  busyLabel,
}: {
  busy: boolean;
  label: string;
  busyLabel: string;
}) {
  return (
    <button type="submit" className="primary" {...actionControl(busy, busy)}>
      {busy ? busyLabel : label}
    </button>
  );
}
