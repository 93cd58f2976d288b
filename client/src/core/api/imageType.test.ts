import { describe, expect, it } from 'vitest';
import { imageTypeOf } from './imageType';

const bytes = (...values: (number | string)[]) =>
  new Uint8Array(values.flatMap((v) => (typeof v === 'string' ? [...v].map((c) => c.charCodeAt(0)) : [v])));

describe('imageTypeOf', () => {
  it.each<[string, Uint8Array, string | null]>([
    ['JPEG', bytes(0xff, 0xd8, 0xff, 0xe0), 'image/jpeg'],
    ['PNG', bytes(0x89, 'PNG', 0x0d, 0x0a, 0x1a, 0x0a), 'image/png'],
    ['WebP', bytes('RIFF', 0, 0, 0, 0, 'WEBP'), 'image/webp'],
    ['a WAV file, RIFF but not WebP', bytes('RIFF', 0, 0, 0, 0, 'WAVE'), null],
    ['text', bytes('hello, world'), null],
    ['a PNG cut short', bytes(0x89, 'PN'), null],
    ['nothing', bytes(), null],
  ])('%s reads as %s', (_name, head, type) => {
    expect(imageTypeOf(head)).toBe(type);
  });
});
