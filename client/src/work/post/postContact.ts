// The contact the operator gave on the last post, offered again on the next form.
import { POST_CONTACT_KEY } from '../../core/stores/storageKeys';
import { safeLocalStorage, type StorageLike } from '../../core/stores/safeStorage';

export interface PostContact {
  contactPhone: string;
  operatorName: string;
}

const textOr = (value: unknown) => (typeof value === 'string' ? value : '');

export function loadPostContact(storage: StorageLike | null = safeLocalStorage()): PostContact {
  try {
    const parsed: unknown = JSON.parse(storage?.getItem(POST_CONTACT_KEY) ?? 'null');
    const stored = new Map<string, unknown>(
      typeof parsed === 'object' && parsed !== null ? Object.entries(parsed) : [],
    );
    return {
      contactPhone: textOr(stored.get('contactPhone')),
      operatorName: textOr(stored.get('operatorName')),
    };
  } catch {
    return { contactPhone: '', operatorName: '' };
  }
}

export function savePostContact(
  phone: string,
  operator: string,
  storage: StorageLike | null = safeLocalStorage(),
): void {
  try {
    storage?.setItem(
      POST_CONTACT_KEY,
      JSON.stringify({ contactPhone: phone.trim(), operatorName: operator.trim() }),
    );
  } catch {
    // A full or refused storage only means the next form starts without the contact.
  }
}
