import { describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { expectAttributes } from '../../test/attributes';
import { Avatar } from './Avatar';
import { EmptyState } from './EmptyState';
import { Field } from './Field';
import { HomeHeader } from './HomeHeader';
import { Icon } from './Icon';
import { ICON_PATHS } from './icons';
import { LogoMark } from './LogoMark';
import { ScreenHeader } from './ScreenHeader';
import { TabBar } from './TabBar';

describe('Icon', () => {
  it('draws one decorative stroked path at the given size', () => {
    const { container } = render(<Icon name="check" size={18} className="job-chevron" />);
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveClass('icon', 'job-chevron');
    expect(svg.getAttribute('class')).toBe('icon job-chevron');
    expectAttributes(svg, {
      width: '18',
      height: '18',
      viewBox: '0 0 24 24',
      'aria-hidden': 'true',
      focusable: 'false',
      fill: 'none',
      stroke: 'currentColor',
      'stroke-width': '1.5',
      'stroke-linecap': 'round',
      'stroke-linejoin': 'round',
    });
    expect(svg.querySelectorAll('path')).toHaveLength(1);
    expect(svg.querySelector('path')).toHaveAttribute('d', ICON_PATHS.check);
  });

  it('defaults to 20 px, class "icon" alone, and fills only when asked', () => {
    const { container } = render(
      <>
        <Icon name="star" />
        <Icon name="star" filled />
      </>,
    );
    const [plain, filled] = container.querySelectorAll('svg');
    expect(plain.getAttribute('class')).toBe('icon');
    expect(plain).toHaveAttribute('width', '20');
    expect(filled).toHaveAttribute('fill', 'currentColor');
  });
});

describe('LogoMark', () => {
  const ringWidths = (size: number) => {
    const { container, unmount } = render(<LogoMark size={size} />);
    const paths = [...container.querySelectorAll('path')];
    const widths = paths.slice(0, 8).map((p) => Number(p.getAttribute('stroke-width')));
    unmount();
    return { widths, count: paths.length };
  };

  it('draws the ring 1.5 times heavier below 40 px', () => {
    const small = ringWidths(32);
    const large = ringWidths(48);
    expect(small.count).toBe(9);
    expect(large.widths).toEqual([4.5, 3.5, 4.5, 3.5, 4.5, 3.5, 4.5, 3.5]);
    expect(small.widths).toEqual(large.widths.map((w) => w * 1.5));
    expect(ringWidths(40).widths).toEqual(large.widths);
  });

  it('is decorative and uses the theme colours with fallbacks', () => {
    const { container } = render(<LogoMark />);
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveClass('mark');
    expect(svg).toHaveAttribute('width', '24');
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg).toHaveAttribute('focusable', 'false');
    const paths = svg.querySelectorAll('path');
    expect(paths[0].getAttribute('style')).toContain('var(--brass, #c9a86a)');
    expect(paths[8].getAttribute('style')).toContain('var(--ink, #f2ece0)');
    expect(paths[8]).toHaveAttribute('transform', 'translate(50 50) scale(0.36) translate(-50 -50)');
  });
});

describe('Field', () => {
  it.each([
    ['hint only', { hint: 'Four letters' }, 'Four letters', false],
    ['error only', { error: 'Required' }, 'Required', true],
    ['both: only the error shows', { hint: 'Four letters', error: 'Required' }, 'Required', true],
  ])('%s', (_case, notes, shown, invalid) => {
    const { container } = render(
      <Field label="Airport" {...notes}>
        <input />
      </Field>,
    );
    // The note describes the control and stays out of its name.
    const input = screen.getByRole('textbox', { name: 'Airport', description: shown });
    const note = container.querySelector('.field-note')!;
    expect(container.querySelectorAll('.field-note')).toHaveLength(1);
    expect(note).toHaveTextContent(shown);
    expect(input).toHaveAttribute('aria-describedby', note.id);
    if (invalid) {
      expect(note).toHaveClass('error');
      expect(note).toHaveAttribute('role', 'alert');
      expect(input).toHaveAttribute('aria-invalid', 'true');
    } else {
      expect(input).not.toHaveAttribute('aria-invalid');
    }
  });

  it('leaves the child alone without notes, and renders text children unchanged', () => {
    const { container } = render(
      <>
        <Field label="Tail">
          <input />
        </Field>
        <Field label="Plain" error="Bad">
          some text
        </Field>
      </>,
    );
    expect(screen.getByRole('textbox')).not.toHaveAttribute('aria-describedby');
    expect(container.querySelectorAll('div.field')[1]).toHaveTextContent('Plainsome textBad');
    expect(container.querySelector('.field-label')).toHaveTextContent('Tail');
  });

  it('gives each field its own id', () => {
    render(
      <>
        <Field label="A" hint="a">
          <input />
        </Field>
        <Field label="B" hint="b">
          <input />
        </Field>
      </>,
    );
    const [a, b] = screen.getAllByRole('textbox');
    expect(a.getAttribute('aria-describedby')).not.toBe(b.getAttribute('aria-describedby'));
  });
});

describe('ScreenHeader', () => {
  it('shows a back link only when it can go back', () => {
    const onBack = vi.fn();
    const { container, rerender } = render(<ScreenHeader title="Payouts" right={<span>extra</span>} />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByRole('heading', { level: 1, name: 'Payouts' })).toHaveClass('wordmark');
    expect(container.querySelector('.bar-right')).toHaveTextContent('extra');

    rerender(<ScreenHeader title="Payouts" onBack={onBack} backLabel="Settings" />);
    const back = screen.getByRole('button', { name: 'Back to Settings' });
    expect(back).toHaveTextContent('Settings');
    expect(back).toHaveClass('link', 'back');
    expect(back.querySelector('svg')).toHaveAttribute('width', '22');
    expect(container.querySelector('.bar-right')).toBeNull();
    fireEvent.click(back);
    expect(onBack).toHaveBeenCalledOnce();
  });

  it('labels the back link "Back" by default', () => {
    render(<ScreenHeader title="Job" onBack={() => {}} />);
    expect(screen.getByRole('button', { name: 'Back' })).toBeInTheDocument();
  });
});

describe('TabBar', () => {
  const tabs = [
    { key: 'jobs', label: 'Jobs', icon: 'queue' as const },
    { key: 'activity', label: 'Activity', icon: 'clock' as const },
    { key: 'help', label: 'Help' },
  ];

  it('marks exactly the active tab as the current page and reports presses', () => {
    const onSelect = vi.fn();
    render(<TabBar tabs={tabs} active="activity" onSelect={onSelect} />);
    const nav = screen.getByRole('navigation', { name: 'Sections' });
    expect(nav).toHaveClass('tabbar');
    const buttons = screen.getAllByRole('button');
    expect(buttons.map((b) => b.getAttribute('aria-current'))).toEqual([null, 'page', null]);
    expect(buttons.map((b) => b.className)).toEqual(['tab', 'tab active', 'tab']);
    expect(buttons[0].querySelector('svg')).toHaveAttribute('width', '22');
    expect(buttons[2].querySelector('svg')).toBeNull();
    expect(buttons[2]).toHaveTextContent('Help');
    fireEvent.click(buttons[2]);
    expect(onSelect).toHaveBeenCalledWith('help');
  });
});

describe('HomeHeader', () => {
  it('shows the brand mark at 32 px beside the title', () => {
    const { container } = render(<HomeHeader title="Jobs" right={<button>New</button>} />);
    expect(container.querySelector('.home-title .mark')).toHaveAttribute('width', '32');
    expect(screen.getByRole('heading', { level: 1, name: 'Jobs' })).toHaveClass('wordmark');
    expect(container.querySelector('.bar-right')).toContainElement(
      screen.getByRole('button', { name: 'New' }),
    );
  });
});

describe('Avatar', () => {
  it.each([
    ['', '?'],
    ['   ', '?'],
    ['dana', 'D'],
    ['Dana Ruiz', 'DR'],
    ['  dana   quinn ruiz ', 'DQ'],
    ['élodie ångström', 'ÉÅ'],
  ])('%j shows %j', (name, text) => {
    const { container } = render(<Avatar name={name} />);
    expect(container.querySelector('.avatar')).toHaveTextContent(text);
  });

  it('sizes its badge and font from size, hidden from assistive technology', () => {
    const { container } = render(<Avatar name="Dana Ruiz" size={50} />);
    const badge = container.querySelector('.avatar') as HTMLElement;
    expect(badge).toHaveAttribute('aria-hidden', 'true');
    expect(badge.style.width).toBe('50px');
    expect(badge.style.height).toBe('50px');
    expect(badge.style.fontSize).toBe('19px');
  });
});

describe('EmptyState', () => {
  it('shows the icon at 28 px, the title and the body', () => {
    const { container } = render(
      <EmptyState icon="clipboard" title="No jobs yet">
        <p>Post one.</p>
      </EmptyState>,
    );
    expect(container.querySelector('.empty .empty-icon svg')).toHaveAttribute('width', '28');
    expect(container.querySelector('p.wordmark')).toHaveTextContent('No jobs yet');
    expect(screen.getByText('Post one.')).toBeInTheDocument();
  });
});

describe('text from the service', () => {
  it('is rendered as text, never as markup', () => {
    const { container } = render(
      <>
        <ScreenHeader title="<b>x</b>" />
        <Avatar name="<b>x</b> y" />
        <Field label="<b>x</b>" error="<b>x</b>">
          <input />
        </Field>
      </>,
    );
    expect(container.querySelector('b')).toBeNull();
    expect(screen.getByRole('heading')).toHaveTextContent('<b>x</b>');
  });
});
