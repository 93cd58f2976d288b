// Pricing settings for the tests: the service's defaults, each changed only where a test needs it.
import { DEFAULT_PRICING } from '../../../fake-service/state/deskAdminState';
import type { PricingSettings } from './pricingFields';

export function pricingFixture(fields: Partial<PricingSettings> = {}): PricingSettings {
  return { ...DEFAULT_PRICING, ...fields };
}
