import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { DeskHead } from './DeskHead';

describe('DeskHead', () => {
  it('opens the drawer, goes to a chosen section, and closes without going for the active one', async () => {
    const onGo = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(<DeskHead active="audit" owner={false} onGo={onGo} />);
    expect(screen.getByRole('heading', { name: 'Audit trail' })).toBeInTheDocument();
    const menu = screen.getByRole('button', { name: 'Desk menu' });
    await user.click(menu);
    expect(menu).toHaveAttribute('aria-expanded', 'true');
    const drawer = document.querySelector('.drawer') as HTMLElement;
    expect(within(drawer).queryByRole('button', { name: 'Business' })).toBeNull();
    await user.click(within(drawer).getByRole('button', { name: 'Audit trail' }));
    expect(onGo).not.toHaveBeenCalled();
    expect(document.querySelector('.drawer')).toBeNull();

    await user.click(menu);
    await user.click(
      within(document.querySelector('.drawer') as HTMLElement).getByRole('button', { name: 'People' }),
    );
    expect(onGo).toHaveBeenCalledWith('users');
  });

  it('closes the drawer on Escape and on the scrim, not on a click inside it', async () => {
    const user = userEvent.setup({ delay: null });
    render(<DeskHead active="overview" owner onGo={vi.fn()} />);
    await user.click(screen.getByRole('button', { name: 'Desk menu' }));
    await user.click(screen.getByText('Dispatch desk', { selector: '.drawer-title' }));
    expect(document.querySelector('.drawer')).not.toBeNull();
    await user.keyboard('{Escape}');
    expect(document.querySelector('.drawer')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Desk menu' }));
    await user.click(document.querySelector('.drawer-scrim') as HTMLElement);
    expect(document.querySelector('.drawer')).toBeNull();
  });

  it('opens with the focus on the section shown and gives it back to the menu on Escape', async () => {
    const user = userEvent.setup({ delay: null });
    render(<DeskHead active="reports" owner onGo={vi.fn()} />);
    const menu = screen.getByRole('button', { name: 'Desk menu' });
    menu.focus();
    await user.keyboard('{Enter}');
    const drawer = document.querySelector('.drawer') as HTMLElement;
    expect(document.activeElement).toBe(within(drawer).getByRole('button', { name: 'Reports' }));
    await user.keyboard('{Tab}');
    expect(document.activeElement).toBe(within(drawer).getByRole('button', { name: 'Questions' }));
    await user.keyboard('{Escape}');
    expect(document.querySelector('.drawer')).toBeNull();
    expect(document.activeElement).toBe(menu);
  });

  it('marks the active tab and does nothing when it is pressed', async () => {
    const onGo = vi.fn();
    const user = userEvent.setup({ delay: null });
    render(<DeskHead active="overview" owner onGo={onGo} />);
    const tabs = screen.getByRole('navigation', { name: 'Dispatch desk' });
    const overview = within(tabs).getByRole('button', { name: 'Overview' });
    expect(overview).toHaveAttribute('aria-current', 'page');
    await user.click(overview);
    await user.click(within(tabs).getByRole('button', { name: 'Business' }));
    expect(onGo).toHaveBeenCalledTimes(1);
    expect(onGo).toHaveBeenCalledWith('business');
  });
});
