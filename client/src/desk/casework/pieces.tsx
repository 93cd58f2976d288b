// What the casework pages share: the load error and notice under the head, and a per-item text
// field kept by id for as long as the page is open.
import { useCallback, useState } from 'react';
import { OutcomeLine } from '../../ui/OutcomeLine';
import { DeskNoticeLine, type DeskNotice } from '../useDeskAction';

export function PageLines({ error, notice }: { error: string | null; notice: DeskNotice | null }) {
  return (
    <>
      <OutcomeLine text={error} className="banner-offline" />
      <DeskNoticeLine notice={notice} />
    </>
  );
}

/** Texts typed per item (a note per report, an answer per question), kept across reloads. */
export function useFieldsById(): [(id: string) => string, (id: string, value: string) => void] {
  const [fields, setFields] = useState<Readonly<Record<string, string>>>({});
  const read = useCallback((id: string) => (Object.hasOwn(fields, id) ? fields[id]! : ''), [fields]);
  const write = useCallback((id: string, value: string) => setFields((all) => ({ ...all, [id]: value })), []);
  return [read, write];
}
