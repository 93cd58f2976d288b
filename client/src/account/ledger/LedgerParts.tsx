// What both ledgers share: a figure, the note about the 500-job limit and the CSV button.
import { actionControl } from '../../ui/actionControl';
import { useState } from 'react';
import type { CsvExport } from '../../core/api/records/money';
import { exportFile, type ExportResult } from '../../core/device/exportFile';
import { isPhone } from '../../core/device/platform';
import { useAction } from '../../ui/useAction';

export function LedgerStat({ label, value, sub }: { label: string; value: string; sub?: string }) {
  return (
    <div className="desk-stat ledger-stat">
      <span className="eyebrow">{label}</span>
      <span className="desk-stat-value">{value}</span>
      {sub !== undefined && <span className="meta">{sub}</span>}
    </div>
  );
}

export function LedgerLimitNote() {
  return (
    <p className="desk-callout ledger-limit">
      Only your most recent 500 jobs are shown, and the totals cover just those. The CSV holds the same 500.
    </p>
  );
}

export const CSV_FAILED_TEXT = 'The CSV could not be made. Try again.';
export const CSV_NOT_SAVED_TEXT = 'The CSV could not be saved in your Downloads. Try again.';
export const PHONE_CANNOT_SAVE_TEXT =
  'This phone cannot save a file from the app. The same CSV saves from the Windows or Mac app.';

type Line = { text: string; warn: boolean } | null;

function resultLine({ outcome, fileName }: ExportResult): Line {
  if (outcome === 'saved') return { text: `Saved as ${fileName}, in your Downloads.`, warn: false };
  if (outcome === 'shared') return { text: `${fileName}: choose where to keep it.`, warn: false };
  return { text: PHONE_CANNOT_SAVE_TEXT, warn: true };
}

/** Fetches the service's CSV anew on every press and hands it, unchanged, to the device. */
export function CsvButton({ load }: { load: () => Promise<CsvExport> }) {
  const making = useAction({ fallback: CSV_FAILED_TEXT });
  const working = making.busy;
  const [saved, setSaved] = useState<Line>(null);
  const line: Line = making.error ? { text: making.error, warn: true } : saved;

  const press = () =>
    making.run(
      async () => {
        setSaved(null);
        const file = await load();
        try {
          return resultLine(await exportFile(file.filename, file.csv, 'text/csv'));
        } catch {
          return { text: CSV_NOT_SAVED_TEXT, warn: true };
        }
      },
      { onSuccess: setSaved },
    );

  const label = working
    ? 'Making the CSV…'
    : isPhone()
      ? 'Share the CSV for your accountant'
      : 'Save the CSV for your accountant';
  return (
    <div className="csv-export">
      <button
        type="button"
        className="secondary small"
        {...actionControl(working)}
        onClick={() => void press()}
      >
        {label}
      </button>
      <p className={`csv-result${line?.warn ? ' warn' : ''}`} role="status">
        {line?.text}
      </p>
    </div>
  );
}
