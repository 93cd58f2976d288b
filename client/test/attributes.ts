import { expect } from 'vitest';

/** Asserts each of the element's attributes in one table. */
export function expectAttributes(element: Element, attributes: Record<string, string>): void {
  for (const [name, value] of Object.entries(attributes)) expect(element).toHaveAttribute(name, value);
}
