// Whether a text read from outside (a view kept by an older build, a section's key, a code in a
// record) is one of a table's keys, so the table is read under its own key type without a cast.

/** Whether `key` is an own key of `table`; a key of its prototype (`toString`) is not. */
export function isKeyOf<K extends PropertyKey>(
  table: Partial<Record<K, unknown>>,
  key: PropertyKey,
): key is K {
  return Object.hasOwn(table, key);
}
