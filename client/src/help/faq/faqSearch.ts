// The help page's rules: filling the figures into the answers, the order of the sections for the
// reader, and the search that narrows them.
import type { FaqAudience, FaqSection, FaqValues } from './faqContent';

/** Replaces each "{name}" the values know; an unknown name stays as written, braces and all. */
export function fillPlaceholders(text: string, values: FaqValues): string {
  return text.replace(/\{(\w+)\}/g, (whole, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : whole,
  );
}

/** The reader's own audience: mechanics for a mechanic, operators for everyone else. */
const readerAudience = (role: string | undefined): FaqAudience =>
  role === 'MECHANIC' ? 'mechanics' : 'operators';

function rank(section: FaqSection, own: FaqAudience): number {
  if (section.id === 'support') return 3;
  if (section.audience === 'everyone') return 0;
  return section.audience === own ? 1 : 2;
}

/** The sections in the reader's order: everyone's, the reader's own, the others', help last. */
export function orderSections(sections: readonly FaqSection[], role: string | undefined): FaqSection[] {
  const own = readerAudience(role);
  return sections
    .map((section, index) => ({ section, index, rank: rank(section, own) }))
    .sort((a, b) => a.rank - b.rank || a.index - b.index)
    .map(({ section }) => section);
}

/** Keeps the items whose question and answer hold every word of the query, as plain substrings. */
export function searchFaq(sections: readonly FaqSection[], query: string, values: FaqValues): FaqSection[] {
  const words = query.toLowerCase().split(/\s+/).filter(Boolean);
  if (words.length === 0) return [...sections];
  return sections
    .map((section) => ({
      ...section,
      items: section.items.filter((item) => {
        const haystack = [item.q, ...item.a.map((p) => fillPlaceholders(p, values))].join(' ').toLowerCase();
        return words.every((word) => haystack.includes(word));
      }),
    }))
    .filter((section) => section.items.length > 0);
}
