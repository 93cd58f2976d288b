import { act, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

/** A fresh copy of the field and of the page's first-picture state. */
async function freshModules() {
  vi.resetModules();
  const { EmailField } = await import('./EmailField');
  const firstPaint = await import('../ui/firstPaint');
  return { EmailField, ...firstPaint };
}

const nextFrame = () =>
  act(() => new Promise<void>((done) => requestAnimationFrame(() => setTimeout(done, 0))));

describe('EmailField autoFocus', () => {
  beforeEach(() => {
    (document.activeElement as HTMLElement | null)?.blur();
  });

  it('takes the focus only once the first picture is painted', async () => {
    const { EmailField } = await freshModules();
    render(<EmailField autoFocus value="" onChange={() => undefined} />);
    const email = screen.getByLabelText('Email');
    expect(email).not.toHaveFocus();
    await waitFor(() => expect(email).toHaveFocus());
  });

  it('leaves the focus where it went before the first picture was painted', async () => {
    const { EmailField } = await freshModules();
    render(
      <>
        <EmailField autoFocus value="" onChange={() => undefined} />
        <button type="button">Sign in</button>
      </>,
    );
    const button = screen.getByRole('button', { name: 'Sign in' });
    button.focus();
    await nextFrame();
    await nextFrame();
    expect(button).toHaveFocus();
  });

  it('takes the focus at once on a page shown after the first picture', async () => {
    const { EmailField, afterFirstPaint } = await freshModules();
    afterFirstPaint(() => undefined);
    await nextFrame();
    render(<EmailField autoFocus value="" onChange={() => undefined} />);
    expect(screen.getByLabelText('Email')).toHaveFocus();
  });
});
