// What the user does on the sign-in page that index.html drew, before the client has taken it over
// (see firstPicture.tsx): a press of a button or a form sent (Enter in a field) would reach no
// handler yet. They are held from the start: a form is not sent by the engine, and once the
// client has the page (and what was typed, see takeOver.ts), each is done again on the same
// element, in order.

export interface HeldActs {
  /** Stops holding: the client handles what comes from now on. */
  stop(): void;
  /** Does again what was held, on the elements still on the page, once. */
  replay(): void;
}

export function holdActs(root: HTMLElement): HeldActs {
  const held: (() => void)[] = [];
  const onClick = (event: MouseEvent) => {
    const button = event.target instanceof Element ? event.target.closest('button') : null;
    // A submit button sends its form: that comes as the form's submit event, held below.
    if (button && button.type !== 'submit' && root.contains(button))
      held.push(() => button.isConnected && button.click());
  };
  const onSubmit = (event: SubmitEvent) => {
    const form = event.target instanceof HTMLFormElement ? event.target : null;
    if (!form || !root.contains(form)) return;
    event.preventDefault();
    held.push(() => form.isConnected && form.requestSubmit());
  };
  root.addEventListener('click', onClick, true);
  root.addEventListener('submit', onSubmit, true);
  const stop = () => {
    root.removeEventListener('click', onClick, true);
    root.removeEventListener('submit', onSubmit, true);
  };
  return {
    stop,
    replay() {
      stop();
      for (const act of held.splice(0)) act();
    },
  };
}
