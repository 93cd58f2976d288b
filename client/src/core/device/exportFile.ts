import { invokeShell } from '../shell/invokeShell';
import { inDesktopShell, isPhone } from './platform';

export type ExportOutcome = 'shared' | 'unsupported' | 'saved';

/** How a file was handed over, and the name it went under. */
export interface ExportResult {
  outcome: ExportOutcome;
  fileName: string;
}

export const OBJECT_URL_RELEASE_MS = 10_000;

/**
 * Direction marks, embeddings, overrides and isolates: they make a name read as another one
 * ("\u202Evsc.exe" shows as "exe.csv").
 */
const DIRECTION_CONTROLS = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

/** The name as a plain file name: no folders, no leading dots, no control or direction characters. */
export function plainFileName(name: string, fallback = 'download'): string {
  const last = name.split(/[/\\]/).pop() ?? '';
  const printable = [...last.replace(DIRECTION_CONTROLS, '')]
    .filter((c) => c.charCodeAt(0) >= 0x20 && c.charCodeAt(0) !== 0x7f)
    .join('');
  const clean = printable.replace(/^[.\s]+/, '').trim();
  return clean === '' ? fallback : clean;
}

/**
 * Hands a generated text file to the user: shared on a phone; inside the desktop shell written
 * into the Downloads folder by the shell itself, which answers the name it chose (it never
 * overwrites a file); downloaded from a blob in a browser. A failed save in the shell rejects.
 */
/** The plain name, ending in ".csv" (added when it has another ending or none). */
export function csvFileName(name: string): string {
  const plain = plainFileName(name);
  return plain.toLowerCase().endsWith('.csv') ? plain : `${plain}.csv`;
}

export async function exportFile(fileName: string, text: string, type = 'text/csv'): Promise<ExportResult> {
  // A CSV export always ends in ".csv": a name cannot make it a program or a launcher.
  const name = type === 'text/csv' ? csvFileName(fileName) : plainFileName(fileName);
  if (isPhone()) {
    const file = new File([text], name, { type });
    const nav = navigator as Navigator & {
      canShare?: (data: ShareData) => boolean;
      share?: (data: ShareData) => Promise<void>;
    };
    if (typeof nav.share !== 'function' || typeof nav.canShare !== 'function')
      return { outcome: 'unsupported', fileName: name };
    if (!nav.canShare({ files: [file] })) return { outcome: 'unsupported', fileName: name };
    try {
      await nav.share({ files: [file], title: name });
    } catch {
      // A cancelled or failed share is still the user's choice; nothing to report.
    }
    return { outcome: 'shared', fileName: name };
  }
  if (inDesktopShell()) {
    const saved = await invokeShell('plugin:downloads|save_text', { fileName: name, text });
    return { outcome: 'saved', fileName: saved.fileName };
  }
  const blob = new Blob([text], { type: `${type};charset=utf-8` });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), OBJECT_URL_RELEASE_MS);
  return { outcome: 'saved', fileName: name };
}
