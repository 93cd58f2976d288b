// The invoice of a paid or refunded job, folded, with a copy by e-mail.
import { actionControl } from '../../ui/actionControl';
import type { ApiClient } from '../../core/api/apiClient';
import { formatMoney } from '../../ui/format/money';
import { useLoad } from '../../ui/useLoad';
import type { JobAct } from '../page/jobAct';
import './jobMoney.css';

export const INVOICE_OFFLINE_TEXT = 'No connection. Try again when you have signal.';

export interface InvoicePanelProps {
  api: Pick<ApiClient, 'invoice' | 'emailInvoice'>;
  jobId: string;
  busy: string | null;
  act: JobAct;
}

/** The paid date in the device's own date format. */
const paidDate = (iso: string): string => new Date(iso).toLocaleDateString();

export function InvoicePanel({ api, jobId, busy, act }: InvoicePanelProps) {
  const { data: invoice } = useLoad(async () => (await api.invoice(jobId)) ?? null, [api, jobId]);
  if (!invoice) return null;

  const email = () => act('invoice-email', () => api.emailInvoice(jobId), INVOICE_OFFLINE_TEXT);
  const refunded = invoice.status === 'REFUNDED';
  return (
    <details className="panel invoice">
      <summary>{`Invoice ${invoice.number}${refunded ? ' · refunded' : ''}`}</summary>
      <p className="meta">
        {`${invoice.seller.name}, operated by ${invoice.seller.operatedBy}`}
        {invoice.paidAt ? ` · paid ${paidDate(invoice.paidAt)}` : ''}
      </p>
      <p>{`Billed to ${invoice.billTo.name}${invoice.billTo.company ? `, ${invoice.billTo.company}` : ''}`}</p>
      {invoice.mechanic && (
        <p>
          {`Work by ${invoice.mechanic.name}${invoice.mechanic.certificate ? `, ${invoice.mechanic.certificate}` : ''}`}
        </p>
      )}
      <dl className="invoice-lines">
        {invoice.lines.map((line, i) => (
          <div key={i} className="invoice-line">
            <dt>{line.label}</dt>
            <dd>{formatMoney(line.amountCents)}</dd>
          </div>
        ))}
        {invoice.discountCents > 0 && (
          <div className="invoice-line">
            <dt>Rebooking promotion</dt>
            <dd>{`−${formatMoney(invoice.discountCents)}`}</dd>
          </div>
        )}
        <div className="invoice-line invoice-total">
          <dt>Total charged</dt>
          <dd>
            <strong>{formatMoney(invoice.totalCents)}</strong>
          </dd>
        </div>
      </dl>
      <p className="fine-print">{invoice.taxNote}</p>
      <button
        type="button"
        className="secondary"
        {...actionControl(busy !== null)}
        onClick={() => void email()}
      >
        {busy === 'invoice-email' ? 'Sending…' : 'Email me a copy'}
      </button>
    </details>
  );
}
