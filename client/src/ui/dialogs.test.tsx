import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { Dialog, useConfirm, type DialogKind } from './Dialog';
import { InlineConfirm } from './InlineConfirm';

/** A page with an opener, and the dialog it opens with two buttons. */
function Opener({ kind, closeOnBackdrop }: { kind: DialogKind; closeOnBackdrop?: boolean }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open && (
        <Dialog
          kind={kind}
          label="Things"
          className="things"
          closeOnBackdrop={closeOnBackdrop}
          onClose={() => setOpen(false)}
        >
          <button type="button">First</button>
          <button type="button">Last</button>
        </Dialog>
      )}
    </>
  );
}

/** The element a press outside the dialog's content lands on, for each kind. */
const backdropOf = (kind: DialogKind): HTMLElement => {
  const box = screen.getByRole('dialog', { name: 'Things' });
  return kind === 'full' ? box : (box.parentElement as HTMLElement);
};

describe('Dialog', () => {
  it.each<[DialogKind, boolean | undefined, boolean]>([
    ['sheet', undefined, true],
    ['drawer', undefined, true],
    ['full', undefined, true],
    ['sheet', false, false],
    ['full', false, false],
  ])(
    'a %s dialog (backdrop closes: %s) keeps Tab inside and closes on Escape, giving the focus back',
    async (kind, closeOnBackdrop, backdropCloses) => {
      const user = userEvent.setup({ delay: null });
      render(<Opener kind={kind} closeOnBackdrop={closeOnBackdrop} />);
      const opener = screen.getByRole('button', { name: 'Open' });
      await user.click(opener);
      expect(screen.getByRole('dialog', { name: 'Things' })).toHaveAttribute('aria-modal', 'true');
      expect(screen.getByRole('button', { name: 'First' })).toHaveFocus();
      await user.tab();
      await user.tab();
      expect(screen.getByRole('button', { name: 'First' })).toHaveFocus();
      await user.tab({ shift: true });
      expect(screen.getByRole('button', { name: 'Last' })).toHaveFocus();

      await user.click(backdropOf(kind));
      expect(screen.queryByRole('dialog') === null).toBe(backdropCloses);
      if (!backdropCloses) await user.keyboard('{Escape}');
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(opener).toHaveFocus();
    },
  );

  it("a press inside the dialog's content does not close it", async () => {
    const user = userEvent.setup({ delay: null });
    render(<Opener kind="sheet" />);
    await user.click(screen.getByRole('button', { name: 'Open' }));
    await user.click(screen.getByRole('button', { name: 'Last' }));
    expect(screen.getByRole('dialog', { name: 'Things' })).toBeInTheDocument();
  });
});

function Asker({ answers }: { answers: boolean[] }) {
  const { ask, dialog } = useConfirm();
  return (
    <>
      <button
        type="button"
        onClick={() =>
          void ask({
            title: 'Remove it?',
            text: 'It cannot be undone.',
            confirm: 'Remove',
            danger: true,
          }).then((yes) => answers.push(yes))
        }
      >
        Remove…
      </button>
      {dialog}
    </>
  );
}

describe('useConfirm', () => {
  it.each([
    ['the yes button', true],
    ['the no button', false],
    ['Escape', false],
  ])('answers with %s and closes', async (how, expected) => {
    const user = userEvent.setup({ delay: null });
    const answers: boolean[] = [];
    render(<Asker answers={answers} />);
    const opener = screen.getByRole('button', { name: 'Remove…' });
    await user.click(opener);
    const question = screen.getByRole('dialog', { name: 'Remove it?' });
    expect(question).toHaveAccessibleDescription('It cannot be undone.');
    // The focus starts on no, the answer that changes nothing.
    expect(screen.getByRole('button', { name: 'Cancel' })).toHaveFocus();
    if (how === 'Escape') await user.keyboard('{Escape}');
    else await user.click(screen.getByRole('button', { name: expected ? 'Remove' : 'Cancel' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(answers).toEqual([expected]);
    expect(opener).toHaveFocus();
  });
});

function Inline() {
  const [open, setOpen] = useState(false);
  return (
    <InlineConfirm
      open={open}
      onCancel={() => setOpen(false)}
      opener={
        <button type="button" onClick={() => setOpen(true)}>
          Sign out
        </button>
      }
    >
      <button type="button">Yes, sign out</button>
      <button type="button" onClick={() => setOpen(false)}>
        Cancel
      </button>
    </InlineConfirm>
  );
}

describe('InlineConfirm', () => {
  it.each([['Escape'], ['Cancel']])(
    'opens with the focus and closes with %s, the focus back on its opener',
    async (how) => {
      const user = userEvent.setup({ delay: null });
      render(<Inline />);
      screen.getByRole('button', { name: 'Sign out' }).focus();
      await user.keyboard('{Enter}');
      expect(screen.getByRole('button', { name: 'Yes, sign out' })).toHaveFocus();
      if (how === 'Escape') await user.keyboard('{Escape}');
      else await user.click(screen.getByRole('button', { name: 'Cancel' }));
      await act(async () => {});
      expect(screen.queryByRole('button', { name: 'Yes, sign out' })).toBeNull();
      expect(screen.getByRole('button', { name: 'Sign out' })).toHaveFocus();
    },
  );
});
