import { openExternal } from '../core/device/openExternal';

export interface TermsNoticeProps {
  api: { readonly siteOrigin: string };
  action: string;
}

/** "<action> means you agree to the Terms and the Privacy Policy.", the links opening the site's pages. */
export function TermsNotice({ api, action }: TermsNoticeProps) {
  const open = (path: string) => () => void openExternal(`${api.siteOrigin}${path}`);
  return (
    <p className="fine-print">
      {action} means you agree to the{' '}
      <button type="button" className="link" onClick={open('/terms')}>
        Terms
      </button>{' '}
      and the{' '}
      <button type="button" className="link" onClick={open('/privacy')}>
        Privacy Policy
      </button>
      .
    </p>
  );
}
