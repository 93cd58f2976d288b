import { describe, expect, it } from 'vitest';
import { shownPhotoAddress } from './photoAddress';

describe('shownPhotoAddress', () => {
  it.each<[unknown, boolean]>([
    ['https://photos.storage.quorvel.example/jobs/j-1/p-1.jpg?sig=abc', true],
    ['https://a.b.storage.quorvel.example/p.png', true],
    ['https://PHOTOS.Storage.Quorvel.Example/p.png', true],
    ['data:image/png;base64,iVBORw0KGgo=', true],
    ['data:image/jpeg;base64,/9j/4AAQ', true],
    // Not the storage host, not over https, or not an image the address carries.
    ['http://photos.storage.quorvel.example/p.png', false],
    ['https://storage.quorvel.example.tracker.example/p.png', false],
    ['https://tracker.example/pixel.gif?user=42', false],
    ['https://storage.quorvel.example@tracker.example/p.png', false],
    ['https://user:pw@photos.storage.quorvel.example/p.png', false],
    ['https://evilstorage.quorvel.example/p.png', false],
    ['data:image/svg+xml;base64,PHN2Zz4=', false],
    ['data:text/html;base64,PGgxPg==', false],
    ['javascript:alert(1)', false],
    ['//photos.storage.quorvel.example/p.png', false],
    ['/files/p.png', false],
    ['', false],
    [null, false],
    [{ href: 'https://photos.storage.quorvel.example/p.png' }, false],
  ])('%j: shown %s', (url, shown) => {
    expect(shownPhotoAddress(url, 'storage.quorvel.example')).toBe(shown ? url : null);
  });

  it('reads the storage host from the build by default', () => {
    // The loopback build's storage domain is "localhost".
    expect(shownPhotoAddress('https://photos.localhost/p.png')).toBe('https://photos.localhost/p.png');
    expect(shownPhotoAddress('https://photos.storage.quorvel.example/p.png')).toBeNull();
  });
});
