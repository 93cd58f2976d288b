// The client taking over the first picture that index.html drew (see README.md in this folder).
// React keeps the page's elements as they are, and with them whatever the user did to the fields
// before the client's script came; the client's state does not know of it yet. Each changed field
// is handed to the client as the user's own input, so it stays on the screen and is what the form
// sends. The kinds of field handed over are listed here; the build refuses a first picture holding
// any other (`unhandedFields`), so no kind can silently lose what the user did.

type TextField = HTMLInputElement | HTMLTextAreaElement;

/** Input types whose value is text the user types. */
const TEXT_TYPES = new Set(['text', 'email', 'password', 'search', 'tel', 'url', 'number']);
/** Input types that are ticked or chosen. */
const TICK_TYPES = new Set(['checkbox', 'radio']);
/** Input types that hold nothing the user does (a button is replayed as a press, see heldActs.ts). */
const INERT_TYPES = new Set(['hidden', 'submit', 'button', 'reset']);

/**
 * The fields in a first picture's markup (as React writes it) that the hand-over does not know how
 * to keep, described for the build's error; empty when every field can be handed over.
 */
export function unhandedFields(markup: string): string[] {
  const refused: string[] = [];
  for (const [tag, name] of markup.matchAll(/<([a-z][a-z0-9-]*)\b[^>]*>/gi)) {
    if (/\scontenteditable(?:[\s=>]|$)/i.test(tag) && !/contenteditable="false"/i.test(tag))
      refused.push(`<${name.toLowerCase()} contenteditable>`);
    if (name.toLowerCase() !== 'input') continue;
    const type = (/\stype="([^"]*)"/i.exec(tag)?.[1] ?? 'text').toLowerCase();
    if (!TEXT_TYPES.has(type) && !TICK_TYPES.has(type) && !INERT_TYPES.has(type))
      refused.push(`<input type="${type}">`);
  }
  return refused;
}

export function handOverFields(root: HTMLElement): void {
  for (const field of root.querySelectorAll<HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement>(
    'input, textarea, select',
  )) {
    if (field instanceof HTMLSelectElement) handOverChoice(field);
    else if (field instanceof HTMLInputElement && TICK_TYPES.has(field.type)) handOverTick(field);
    else if (field instanceof HTMLTextAreaElement || TEXT_TYPES.has(field.type)) handOverText(field);
  }
}

function handOverText(field: TextField): void {
  if (field.value === field.defaultValue) return;
  const typed = field.value;
  const { selectionStart, selectionEnd } = field;
  // Through the element's own property, which React watches: React now holds the drawn value;
  // then the typed text through the engine's, and the input event React listens to.
  field.value = field.defaultValue;
  const prototype =
    field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(prototype, 'value')?.set?.call(field, typed);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  if (document.activeElement === field && selectionStart !== null && selectionEnd !== null) {
    try {
      field.setSelectionRange(selectionStart, selectionEnd);
    } catch {
      // A field without a caret (an email field): the caret stays at the end.
    }
  }
}

/** A box ticked or a choice made: back as drawn, then the user's click again, which React hears. */
function handOverTick(field: HTMLInputElement): void {
  if (field.checked === field.defaultChecked) return;
  if (field.type === 'radio' && !field.checked) return; // its group's checked one is handed over
  field.checked = field.defaultChecked;
  field.click();
}

/** An option chosen: React listens to the change event of a list. */
function handOverChoice(field: HTMLSelectElement): void {
  const changed = [...field.options].some((option) => option.selected !== option.defaultSelected);
  if (changed) field.dispatchEvent(new Event('change', { bubbles: true }));
}
