// After a refused form: focus moves to the first field in error and that field is scrolled into
// view, so the user does not hunt for the message far up the page.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';

/** A group's controls, the chosen one first: where the focus goes for a group marked invalid. */
const GROUP_CONTROLS = ['input:checked:not(:disabled)', 'input:not(:disabled), select:not(:disabled)'];

/**
 * Focuses the first control marked invalid inside the root; false when there is none. A group
 * marked invalid (a fieldset of radio buttons or check boxes) gives the focus to its chosen or
 * first control.
 */
export function focusFirstError(root: HTMLElement | null): boolean {
  const first = root?.querySelector<HTMLElement>('[aria-invalid="true"]');
  if (!first) return false;
  const isGroup =
    first instanceof HTMLFieldSetElement || /^(group|radiogroup)$/.test(first.getAttribute('role') ?? '');
  const control = isGroup
    ? GROUP_CONTROLS.map((selector) => first.querySelector<HTMLElement>(selector)).find(Boolean)
    : null;
  const target = control ?? first;
  target.focus({ preventScroll: true });
  first.scrollIntoView?.({ block: 'center' });
  return true;
}

/**
 * A ref for the form and `refused`, to call whenever the form is refused: once the refusal's
 * messages are drawn, the first field in error takes the focus.
 */
export function useErrorFocus<T extends HTMLElement>() {
  const root = useRef<T>(null);
  const [refusals, setRefusals] = useState(0);
  useEffect(() => {
    if (refusals > 0) focusFirstError(root.current);
  }, [refusals]);
  const refused = useCallback(() => setRefusals((n) => n + 1), []);
  /** `refusals` counts the refusals: one more for each press refused. */
  return { root, refused, refusals };
}

/** The errors without those of the named fields; the same object when none of them had one. */
export function withoutErrors<E extends Readonly<Record<string, string | undefined>>>(
  errors: E,
  ...fields: string[]
): E {
  if (!fields.some((field) => errors[field] !== undefined)) return errors;
  return Object.fromEntries(Object.entries(errors).filter(([field]) => !fields.includes(field))) as E;
}

/** The name a control or group marked invalid shows: its legend, its field's label, or its own label. */
function shownName(element: Element): string | null {
  const named =
    element.querySelector(':scope > legend') ??
    element.closest('label')?.querySelector('.field-label') ??
    element.closest('label');
  const text = named?.textContent?.replace(/\s+/g, ' ').trim();
  return text || null;
}

/** The names of the controls and groups marked invalid inside the root, in the form's order. */
export function invalidFieldNames(root: HTMLElement | null): string[] {
  const names = [...(root?.querySelectorAll('[aria-invalid="true"]') ?? [])].map(shownName);
  return [...new Set(names.filter((name): name is string => name !== null))];
}

/** "Some fields need fixing. Look at Tail number; Airport.": a refusal's line with the fields it names. */
export function refusalLine(line: string, names: readonly string[]): string {
  return names.length > 0 ? `${line} Look at ${names.join('; ')}.` : line;
}

/**
 * A form's refusal said once per press: the line followed by the names of the fields marked
 * invalid, worked out once the refusal is drawn and before it shows, so that it is read out whole.
 * `refusal` changes with each refused press (`useErrorFocus`'s count); `marks` whenever the fields
 * marked invalid do (the form's field errors). A field fixed does not say it again; once no named
 * field is left in error, nothing is wrong and the line goes.
 */
export function useRefusalLine(
  root: RefObject<HTMLElement | null>,
  line: string | null,
  refusal: number,
  marks: unknown,
): string | null {
  const [said, setSaid] = useState<{ text: string; named: boolean } | null>(null);
  useLayoutEffect(() => {
    const names = invalidFieldNames(root.current);
    // eslint-disable-next-line react-hooks/set-state-in-effect -- the names are read off the drawn form, before it shows
    setSaid(line === null ? null : { text: refusalLine(line, names), named: names.length > 0 });
  }, [root, line, refusal]);
  useLayoutEffect(() => {
    const fixed = invalidFieldNames(root.current).length === 0;
    // eslint-disable-next-line react-hooks/set-state-in-effect -- the marks are read off the drawn form
    setSaid((before) => (before?.named && fixed ? null : before));
  }, [root, marks]);
  return said?.text ?? null;
}
