// The addresses of the service's photos that the client puts into an image: only images on the
// object-storage host (any of its subdomains, over https, as the page's image policy has it) and
// images carried in the address itself (data: images, which ask no host for anything). Any other
// address, one of a tracking host or over plain http above all, is shown as an unavailable photo.
import { OBJECT_STORAGE_DOMAIN } from '../deployment';

const INLINE_IMAGE = /^data:image\/(?:png|jpeg|webp|gif);base64,[A-Za-z0-9+/=]*$/;

/** `url` when the client may show it in an image, else null. */
export function shownPhotoAddress(
  url: unknown,
  storageDomain: string = OBJECT_STORAGE_DOMAIN,
): string | null {
  if (typeof url !== 'string') return null;
  if (INLINE_IMAGE.test(url)) return url;
  let address: URL;
  try {
    address = new URL(url);
  } catch {
    return null;
  }
  const domain = storageDomain.toLowerCase();
  const onStorage = address.hostname.endsWith(`.${domain}`);
  return address.protocol === 'https:' && onStorage && address.username === '' && address.password === ''
    ? url
    : null;
}
