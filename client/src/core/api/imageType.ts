// What kind of picture a file holds, read from its first bytes rather than its name or the type
// the system guessed from the name: a text file renamed ".jpg" is no photo.

export type PhotoType = 'image/jpeg' | 'image/png' | 'image/webp';

/** The bytes to read to tell the kinds apart. */
export const IMAGE_SIGNATURE_BYTES = 12;

const startsWith = (bytes: Uint8Array, at: number, expected: readonly number[]) =>
  expected.every((byte, i) => bytes[at + i] === byte);

const ascii = (text: string) => [...text].map((c) => c.charCodeAt(0));

/** The photo type of the file's first bytes, or null when they are not a JPEG, PNG or WebP. */
export function imageTypeOf(bytes: Uint8Array): PhotoType | null {
  if (startsWith(bytes, 0, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (startsWith(bytes, 0, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (startsWith(bytes, 0, ascii('RIFF')) && startsWith(bytes, 8, ascii('WEBP'))) return 'image/webp';
  return null;
}

/** The first bytes of a file, enough for `imageTypeOf`. */
export function fileHead(file: Blob): Promise<Uint8Array> {
  const part = file.slice(0, IMAGE_SIGNATURE_BYTES);
  if (typeof part.arrayBuffer === 'function')
    return part.arrayBuffer().then((bytes) => new Uint8Array(bytes));
  // Older engines have only the reader.
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error('unreadable'));
    reader.readAsArrayBuffer(part);
  });
}
