// The UI kit: formatters, icons, the brand mark and the shared presentational components.
export { formatMoney, wholeMilesText } from './format/money';
export {
  formatDate,
  formatDateTime,
  timeAgo,
  timeUntil,
  inTimeText,
  clockText,
  timeOfDayText,
} from './format/time';
export { formatUsPhone, firstName, beyondRadiusText } from './format/text';
export { useNow } from './useNow';
export { ICON_PATHS, ICON_NAMES, type IconName } from './icons';
export { Icon, type IconProps } from './Icon';
export { BRASS, INK, LOGO_RING_ARCS, PLANE_TRANSFORM, ringArcPath } from './logo';
export { LogoMark } from './LogoMark';
export { Field, type FieldProps } from './Field';
export { ScreenHeader, type ScreenHeaderProps } from './ScreenHeader';
export { TabBar, type Tab, type TabBarProps } from './TabBar';
export { HomeHeader } from './HomeHeader';
export { Avatar, initials } from './Avatar';
export { EmptyState, type EmptyStateProps } from './EmptyState';
