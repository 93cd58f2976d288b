import { useEffect, useRef, useState } from 'react';
import { Field } from '../ui/Field';
import { afterFirstPaint, firstPictureShown } from '../ui/firstPaint';

export interface EmailFieldProps {
  value: string;
  onChange: (email: string) => void;
  error?: string;
  autoFocus?: boolean;
}

/**
 * The e-mail field of the signed-out pages. In the page's first picture it takes the focus once
 * that picture is painted (unless the focus went elsewhere meanwhile): a focus given while the
 * picture is drawn makes the engine lay the page out and tell assistive technology before it
 * can paint.
 */
export function EmailField({ value, onChange, error, autoFocus = false }: EmailFieldProps) {
  const input = useRef<HTMLInputElement>(null);
  const [focusAfterPaint] = useState(() => autoFocus && !firstPictureShown());
  useEffect(() => {
    if (!focusAfterPaint) return;
    return afterFirstPaint(() => {
      const focused = document.activeElement;
      if (focused === null || focused === document.body) input.current?.focus();
    });
  }, [focusAfterPaint]);
  return (
    <Field label="Email" error={error}>
      <input
        ref={input}
        autoFocus={autoFocus && !focusAfterPaint}
        type="email"
        inputMode="email"
        autoComplete="email"
        placeholder="you@example.com"
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </Field>
  );
}
