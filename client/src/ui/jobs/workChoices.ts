// The aircraft makes a mechanic works on, and the board's line about the chosen work.
import type { WorkChoicesSummary } from '../../core/api/records/job';

/** Makes typed one per line or separated by commas, with white space squeezed. */
export function splitMakes(text: string): string[] {
  return text
    .split(/[,\r\n]/)
    .map((piece) => piece.replace(/\s+/g, ' ').trim())
    .filter((piece) => piece !== '');
}

export function joinMakes(makes: readonly string[]): string {
  return makes.join(', ');
}

export interface WorkChoicesLine {
  line: string;
  button: string;
  /** True when the board shows only the chosen work and the button widens it to all jobs. */
  all: boolean;
}

export function workChoicesLine(choices?: WorkChoicesSummary | null): WorkChoicesLine | null {
  if (!choices) return null;
  return choices.applied
    ? { line: `Showing the work you chose: ${choices.summary}.`, button: 'Show all jobs', all: true }
    : { line: 'Showing all jobs.', button: 'Back to the work you chose', all: false };
}

export function workChoicesApplied(choices?: WorkChoicesSummary | null): boolean {
  return Boolean(choices?.applied);
}
