import { wholeMilesText } from './money';

/** "(303) 555-2142" for a ten-digit US number (an eleventh leading "1" is dropped); else the text trimmed. */
export function formatUsPhone(text: string): string {
  let digits = text.replace(/\D/g, '');
  if (digits.length === 11 && digits.startsWith('1')) digits = digits.slice(1);
  if (digits.length !== 10) return text.trim();
  return `(${digits.slice(0, 3)}) ${digits.slice(3, 6)}-${digits.slice(6)}`;
}

/** The first word of the trimmed name; empty for an empty name. */
export function firstName(name: string): string {
  return name.trim().split(/\s+/)[0] ?? '';
}

/** The sentence shown when a job lies further away than the mechanic said they would travel. */
export function beyondRadiusText(miles?: number | null, radiusMiles?: number | null): string | null {
  if (miles == null || radiusMiles == null || !(miles > radiusMiles)) return null;
  return `${wholeMilesText(miles)} mi away, beyond the ${radiusMiles} mi you said you'd travel.`;
}

/** The word a table gives a code, or the code itself when the table has no word for it. */
export function wordFor(words: Readonly<Record<string, string>>, code: string): string {
  return Object.hasOwn(words, code) ? words[code]! : code;
}

/**
 * The name of a button repeated on every row of a list: its visible words first, so that speech
 * input still finds it by what it shows, then the row it acts on ("Suspend: Mia Torres").
 */
export function rowActionName(shown: string, row: string): string {
  return `${shown}: ${row}`;
}
