// The length limit of a text field, said as the text nears it and refused beyond it, so that what
// the user wrote is never cut without a word.
const numberText = (n: number) => n.toLocaleString('en-US');

/** The share of the limit from which the characters left are shown. */
export const LENGTH_NEAR_SHARE = 0.9;

export interface LengthState {
  /** The text is longer than the limit and cannot be sent as it is. */
  over: boolean;
  /** What to show under the field; null while the text is well within the limit. */
  text: string | null;
}

export function lengthState(length: number, max: number): LengthState {
  if (length > max) {
    const over = length - max;
    return {
      over: true,
      text: `${numberText(over)} ${over === 1 ? 'character' : 'characters'} over the limit of ${numberText(max)}. Shorten it to send.`,
    };
  }
  if (length >= Math.ceil(max * LENGTH_NEAR_SHARE)) {
    const left = max - length;
    return {
      over: false,
      text: `${numberText(left)} ${left === 1 ? 'character' : 'characters'} left of ${numberText(max)}.`,
    };
  }
  return { over: false, text: null };
}

/** The line under the field; the id goes in the field's aria-describedby while it shows. */
export function LengthNote({ id, state }: { id: string; state: LengthState }) {
  if (state.text === null) return null;
  return state.over ? (
    <p id={id} className="error field-note" role="alert">
      {state.text}
    </p>
  ) : (
    <p id={id} className="field-note">
      {state.text}
    </p>
  );
}
