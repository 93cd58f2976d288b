// What a failed flow leaves for reading after the fact: a screenshot of each page it had open (its
// window, as the user saw it) and the page's last accessible tree (an aria snapshot, in YAML), in
// client/test-results beside the flow's name, such as a-new-operator-skips-the-tutorial-failed.png
// and -failed.aria.yml.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

/** What the trace needs of a page (Playwright's Page has it). */
export interface TracedPage {
  isClosed(): boolean;
  url(): string;
  screenshot(options: { path: string; fullPage: boolean; timeout: number }): Promise<unknown>;
  locator(selector: string): { ariaSnapshot(options: { timeout: number }): Promise<string> };
}

/** How long one page may take to give its picture or tree: a hung page does not hold the run. */
const TRACE_TIMEOUT_MS = 10_000;
const MAX_NAME_LENGTH = 120;

/** The flow's name as a file name: lower case words joined by hyphens, cut at a word. */
export function failureFileStem(flowName: string): string {
  const words = flowName
    .toLowerCase()
    .normalize('NFKD')
    .replace(/[^a-z0-9]+/g, ' ')
    .trim()
    .split(' ')
    .filter(Boolean);
  let stem = '';
  for (const word of words) {
    const next = stem ? `${stem}-${word}` : word;
    if (next.length > MAX_NAME_LENGTH) break;
    stem = next;
  }
  return `${stem || 'flow'}-failed`;
}

/**
 * Writes each open page's screenshot and accessible tree into `dir`; gives the files written. A
 * page that cannot give one of them (crashed, hung) leaves a line saying why in its tree file.
 */
export async function keepFailureTrace(
  pages: readonly TracedPage[],
  flowName: string,
  dir: string,
): Promise<string[]> {
  // The browser's own blank page (a persistent context keeps one) shows nothing of the flow.
  const open = pages.filter((page) => !page.isClosed() && page.url() !== 'about:blank');
  if (open.length === 0) return [];
  await mkdir(dir, { recursive: true });
  const stem = failureFileStem(flowName);
  const written: string[] = [];
  for (const [index, page] of open.entries()) {
    const name = open.length === 1 ? stem : `${stem}-page${index + 1}`;
    const picture = join(dir, `${name}.png`);
    const pictureFailure = await page
      .screenshot({ path: picture, fullPage: false, timeout: TRACE_TIMEOUT_MS })
      .then(
        () => {
          written.push(picture);
          return null;
        },
        (error: unknown) => `# no screenshot: ${firstLine(error)}\n`,
      );
    const tree = await page
      .locator('body')
      .ariaSnapshot({ timeout: TRACE_TIMEOUT_MS })
      .then(
        (yaml) => `${yaml}\n`,
        (error: unknown) => `# no accessible tree: ${firstLine(error)}\n`,
      );
    const treeFile = join(dir, `${name}.aria.yml`);
    await writeFile(treeFile, `# ${page.url()}\n${pictureFailure ?? ''}${tree}`);
    written.push(treeFile);
  }
  return written;
}

function firstLine(error: unknown): string {
  return (error instanceof Error ? error.message : String(error)).split('\n')[0];
}
