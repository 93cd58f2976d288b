// Five stars, the first n filled (n the value to the nearest whole), read out as the value.
import { oneDecimal } from '../../core/api/apiRoutes';
import { Icon } from '../../ui/Icon';

export function StarRow({ value, size = 16 }: { value: number; size?: number }) {
  const filled = Math.round(value);
  return (
    <span className="star-row" role="img" aria-label={`${oneDecimal(value)} out of 5 stars`}>
      {[1, 2, 3, 4, 5].map((n) => (
        <Icon key={n} name="star" size={size} filled={n <= filled} className={n <= filled ? 'on' : 'off'} />
      ))}
    </span>
  );
}
