// The client taking over the first picture that index.html drew (see firstPicture.tsx). React keeps
// the page's elements as they are, and with them whatever was typed into the fields before the
// client's script came; the client's state does not know of it yet. Each such field is handed to
// the client as typed input, so the text stays on the screen and is what the form sends.

type TextField = HTMLInputElement | HTMLTextAreaElement;

export function handOverTypedText(root: HTMLElement): void {
  for (const field of root.querySelectorAll<TextField>('input, textarea')) {
    if (field.value === field.defaultValue) continue;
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
}
