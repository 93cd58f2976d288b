import { isPhone } from './platform';

export type ExportOutcome = 'shared' | 'unsupported' | 'saved';

export const OBJECT_URL_RELEASE_MS = 10_000;

/** Hands a generated text file to the user: shared on a phone, downloaded elsewhere. */
export async function exportFile(fileName: string, text: string, type = 'text/csv'): Promise<ExportOutcome> {
  if (isPhone()) {
    const file = new File([text], fileName, { type });
    const nav = navigator as Navigator & {
      canShare?: (data: ShareData) => boolean;
      share?: (data: ShareData) => Promise<void>;
    };
    if (typeof nav.share !== 'function' || typeof nav.canShare !== 'function') return 'unsupported';
    if (!nav.canShare({ files: [file] })) return 'unsupported';
    try {
      await nav.share({ files: [file], title: fileName });
    } catch {
      // A cancelled or failed share is still the user's choice; nothing to report.
    }
    return 'shared';
  }
  const blob = new Blob([text], { type: `${type};charset=utf-8` });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), OBJECT_URL_RELEASE_MS);
  return 'saved';
}
