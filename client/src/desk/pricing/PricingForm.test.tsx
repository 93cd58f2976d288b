import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { ApiClient } from '../../core/api/apiClient';
import { ApiError } from '../../core/api/apiError';
import { PricingForm } from './PricingForm';
import { pricingFixture } from '../../../test/fixtures/pricing';

function renderForm(api: Record<string, ReturnType<typeof vi.fn>>) {
  render(<PricingForm api={api as unknown as ApiClient} />);
  return userEvent.setup({ delay: null });
}

const field = (label: string) => screen.getByRole('spinbutton', { name: label });
describe('PricingForm', () => {
  it('folds the saved summary, shows stored values as typed, and saves only a changed record', async () => {
    const saved = pricingFixture({ updatedBy: 'Owen Price', updatedAt: '2026-12-10T18:00:00Z' });
    const savePricing = vi
      .fn()
      .mockImplementation(async (values) => ({ ...values, updatedBy: 'Owen Price' }));
    const user = renderForm({ pricing: vi.fn().mockResolvedValue(saved), savePricing });
    expect(
      await screen.findByText(/^Service fee 12–18% by aircraft class · card processing 2.9% \+ 30¢/),
    ).toBeInTheDocument();
    // The fold is named by its title only; the figures are its description.
    const fold = document.querySelector('summary')!;
    expect(fold).toHaveAccessibleName('Pricing settings');
    expect(fold).toHaveAccessibleDescription(/^Service fee 12–18% by aircraft class/);
    await user.click(screen.getByText('Pricing settings'));
    expect(screen.getByText(/Last changed by Owen Price, 12\/10\/2026\.$/)).toBeInTheDocument();
    expect(field('Proven: stars')).toHaveValue(4.5);
    expect(field('Card processing, fixed')).toHaveValue(0.3);
    expect(field('Proven: stars')).toHaveAccessibleDescription(
      'stars …and at least this average over their last 20 reviews.',
    );
    const save = screen.getByRole('button', { name: 'Save pricing' });
    // Reached by Tab and read with why it waits; a press sends nothing.
    expect(save).not.toBeDisabled();
    expect(save).toHaveAttribute('aria-disabled', 'true');
    expect(save).toHaveAccessibleDescription('Change a value to save it.');
    await user.click(save);
    expect(savePricing).not.toHaveBeenCalled();

    await user.clear(field('Proven: stars'));
    await user.type(field('Proven: stars'), '4.75');
    await user.clear(field('Card processing, fixed'));
    await user.type(field('Card processing, fixed'), '0.35');
    expect(save).not.toHaveAttribute('aria-disabled');
    await user.click(save);
    expect(savePricing).toHaveBeenCalledWith(
      expect.objectContaining({ provenMinRatingTenths: 48, processingFixedCents: 35, jetFeePct: 18 }),
    );
    expect(await screen.findByText('Saved. New matches use these rates.')).toBeInTheDocument();
    expect(save).toHaveAttribute('aria-disabled', 'true');
  });

  it.each([
    ['Service fee: jet', 'percent', '%'],
    ['Card processing to the mechanic', 'percent', '%'],
    ['Card processing, fixed', 'US dollars', '$'],
    ['Posting hold without a budget', 'US dollars', '$'],
    ['Elite: stars', 'stars', '★'],
  ])('names the unit of %s in its description: %s (drawn %s)', async (label, word, drawn) => {
    const user = renderForm({ pricing: vi.fn().mockResolvedValue(pricingFixture()) });
    await user.click(await screen.findByText('Pricing settings'));
    expect(field(label)).toHaveAccessibleDescription(expect.stringMatching(new RegExp(`^${word} `)));
    const unit = field(label).closest('.pricing-input')!.querySelector('.pricing-unit')!;
    expect(unit.querySelector('[aria-hidden="true"]')).toHaveTextContent(drawn);
  });

  it('gives every field with a unit its unit, and the job counts none', async () => {
    const user = renderForm({ pricing: vi.fn().mockResolvedValue(pricingFixture()) });
    await user.click(await screen.findByText('Pricing settings'));
    const inputs = screen.getAllByRole('spinbutton');
    // The unit comes first in each description (the table above reads it out in full).
    const unitOf = (input: HTMLElement) =>
      /-unit$/.test(input.getAttribute('aria-describedby')!.split(' ')[0]);
    expect(inputs.filter((input) => !unitOf(input)).map((input) => input.getAttribute('id'))).toEqual([
      'pricing-provenMinJobs-input',
      'pricing-topRatedMinJobs-input',
      'pricing-eliteMinJobs-input',
    ]);
  });

  it('draws money as the client writes it: the dollar sign first, then the amount with its cents', async () => {
    const user = renderForm({ pricing: vi.fn().mockResolvedValue(pricingFixture()) });
    await user.click(await screen.findByText('Pricing settings'));
    const box = field('Card processing, fixed').closest('.pricing-input')!;
    expect(box.firstElementChild).toHaveClass('pricing-unit');
    expect(box).toHaveTextContent(/^\$/);
    expect(field('Card processing, fixed')).toHaveDisplayValue('0.30');
    expect(field('Service fee: jet').closest('.pricing-input')!.lastElementChild).toHaveClass('pricing-unit');
  });

  it('shows a refusal under its field and keeps what was typed', async () => {
    const refusal = new ApiError('invalid_request', 'Some fields need attention.', 400, {
      jetFeePct: 'A percentage is at most 100.',
      postingHoldPct: 'A percentage is at most 100.',
    });
    const user = renderForm({
      pricing: vi.fn().mockResolvedValue(pricingFixture()),
      savePricing: vi.fn().mockRejectedValue(refusal),
    });
    await user.click(await screen.findByText('Pricing settings'));
    await user.clear(field('Service fee: jet'));
    await user.type(field('Service fee: jet'), '120');
    await user.click(screen.getByRole('button', { name: 'Save pricing' }));
    const label = field('Service fee: jet').closest<HTMLElement>('.field')!;
    expect(await within(label).findByText('A percentage is at most 100.')).toHaveClass('field-note error');
    expect(field('Service fee: jet')).toHaveValue(120);
    expect(field('Service fee: jet')).toHaveAttribute('aria-invalid', 'true');
    expect(field('Posting hold')).toHaveAttribute('aria-invalid', 'true');
    expect(field('Service fee: turboprop')).not.toHaveAttribute('aria-invalid');
    expect(
      screen.getByText('Some fields need attention. Look at Service fee: jet; Posting hold.'),
    ).toHaveClass('field-note error');
  });

  it('says so when the settings do not load, and shows no form', async () => {
    renderForm({ pricing: vi.fn().mockRejectedValue(new ApiError('internal', null, 500)) });
    expect(await screen.findByText('The pricing settings could not be loaded.')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Save pricing' })).toBeNull();
  });
});
