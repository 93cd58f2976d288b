/** How old a cached answer is, in words; null for a fresh answer. */
export function cacheAgeText(ageMs: number | null): string | null {
  if (ageMs === null) return null;
  const minutes = Math.floor(ageMs / 60_000);
  if (minutes < 1) return 'moments ago';
  if (minutes === 1) return '1 minute ago';
  if (minutes < 60) return `${minutes} minutes ago`;
  const hours = Math.floor(minutes / 60);
  if (hours === 1) return '1 hour ago';
  if (hours < 24) return `${hours} hours ago`;
  const days = Math.floor(hours / 24);
  return days === 1 ? 'yesterday' : `${days} days ago`;
}
