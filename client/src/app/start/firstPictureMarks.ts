// The marks of the first picture that index.html draws (see firstPicture.tsx): on the page's root
// element, a start with a stored session; on the root, a picture drawn at build time.
export const SIGNED_IN_START = 'signed-in';
export const FIRST_PICTURE_ATTRIBUTE = 'data-first-picture';

/** Whether the root holds the sign-in page that index.html drew, on show (no session stored). */
export function showsFirstPicture(root: HTMLElement): boolean {
  return (
    root.hasAttribute(FIRST_PICTURE_ATTRIBUTE) && document.documentElement.dataset.start !== SIGNED_IN_START
  );
}
